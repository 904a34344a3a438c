#pragma once

#include "app/desktop/GameProgress.h"

namespace OrvikAutopilot {
class Autopilot;
}

namespace OrvikDesktop {

// Plays the game around the battles for the bot, as a person does, every
// control reached by a tap through the UI event system: once the warm-up is
// done and nothing covers it, the menu's battle button; when the
// preparation has released the tap blocker the battle is played, by the bot
// (OrvikAutopilot) when there is one, else by the pilot's own thumb leaning
// towards a point going slowly round the arena's middle. On the menu a
// first-time player's tutorial hand is followed. When the battle
// ends it waits for the end screen's no-thanks button to take taps, taps
// it, waits for the coins and the fade back to the menu, and starts the
// next battle. It sends no game event of its own.
class ScriptedPilot {
 public:
  // With a bot, the bot plays the battles; without one, the pilot's own thumb.
  ScriptedPilot(const GameProgress& progress, OrvikAutopilot::Autopilot* bot) : _progress(progress), _bot(bot) {}

  // Queues this frame's input; call once a frame before the scene ticks.
  void Step(double gameSeconds);
  // A prepared battle is being played.
  bool inBattle() const { return _stage == Stage::Steering; }

 private:
  enum class Stage { WaitingForMenu, Tapped, Preparing, Steering, Ending, LeavingEndScreen };

  // Taps the named button when it shows and nothing covers it; false when it cannot.
  static bool TapButton(Orvik::GameProbe::ButtonRole role);
  // A first-time player's tutorial hand points at the control to use next
  // (the card button once a battle has paid for a card): taps it when it
  // points at another button than the battle button and that one takes taps.
  static bool TapTutorialButton();

  const GameProgress& _progress;
  OrvikAutopilot::Autopilot* _bot = nullptr;
  Stage _stage = Stage::WaitingForMenu;
  int _releasesBefore = 0;
  int _endingsBefore = 0;
  int _preparationsBefore = 0;
  int _cleanUpsBefore = 0;
  double _stageStart = 0.0;
  bool _pressed = false;
};

}  // namespace OrvikDesktop
