#pragma once

#include "app/desktop/GameProgress.h"

namespace OrvikAutopilot {
class Autopilot;
}

namespace OrvikDesktop {

// Plays the game around the battles for the bot: once the warm-up is done
// it taps the menu's battle button (or, when something keeps covering the
// button, starts the battle with the PrepareForBattle game event the
// button's fade sends, with a warning); when the preparation has released
// the tap blocker the battle is played, by the bot (OrvikAutopilot) when
// there is one, else by the pilot's own thumb leaning towards a point going
// slowly round the arena's middle. A battle that ends is cleaned up (the end
// screen is not tapped through) and the next one started. All its input goes
// through the UI event system like a person's.
class ScriptedPilot {
 public:
  // With a bot, the bot plays the battles; without one, the pilot's own thumb.
  ScriptedPilot(const GameProgress& progress, OrvikAutopilot::Autopilot* bot) : _progress(progress), _bot(bot) {}

  // Queues this frame's input; call once a frame before the scene ticks.
  void Step(double gameSeconds);
  // A prepared battle is being played.
  bool inBattle() const { return _stage == Stage::Steering; }

 private:
  enum class Stage { WaitingForMenu, Tapped, Preparing, Steering, Ending };

  static void Send(Orvik::GameEventType event);
  // Taps the battle button when nothing covers it; false when it cannot.
  static bool TapBattleButton();

  const GameProgress& _progress;
  OrvikAutopilot::Autopilot* _bot = nullptr;
  Stage _stage = Stage::WaitingForMenu;
  int _releasesBefore = 0;
  int _endingsBefore = 0;
  int _preparationsBefore = 0;
  double _menuSince = -1.0;
  double _stageStart = 0.0;
  bool _pressed = false;
};

}  // namespace OrvikDesktop
