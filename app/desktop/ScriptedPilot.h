#pragma once

#include "app/desktop/GameProgress.h"

namespace OrvikDesktop {

// A stand-in player for the frame report until the bot can play: once the
// warm-up is done it taps the menu's battle button (or, when something
// keeps covering the button, starts the battle with the PrepareForBattle
// game event the button's fade sends, with a warning), and when the
// preparation has released the tap blocker it holds the joystick down and
// leans the thumb towards a
// point going slowly round the arena's middle, so the player crosses the
// islands and eats whatever lies on its way. A battle
// that ends is cleaned up and the next one prepared. Its input goes through
// the UI event system like a person's.
class ScriptedPilot {
 public:
  explicit ScriptedPilot(const GameProgress& progress) : _progress(progress) {}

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
  Stage _stage = Stage::WaitingForMenu;
  int _releasesBefore = 0;
  int _endingsBefore = 0;
  int _preparationsBefore = 0;
  double _menuSince = -1.0;
  double _stageStart = 0.0;
  bool _pressed = false;
};

}  // namespace OrvikDesktop
