#pragma once

#include "app/desktop/GameProgress.h"

namespace OrvikDesktop {

// A stand-in player for the frame report until the bot can play: once the
// warm-up is done it starts a battle the way the menu's fade does (the
// PrepareForBattle game event), and when the preparation has released the
// tap blocker it holds the joystick down and leans the thumb towards a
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
  enum class Stage { WaitingForMenu, Preparing, Steering, Ending };

  static void Send(Orvik::GameEventType event);

  const GameProgress& _progress;
  Stage _stage = Stage::WaitingForMenu;
  int _releasesBefore = 0;
  int _endingsBefore = 0;
  double _stageStart = 0.0;
  bool _pressed = false;
};

}  // namespace OrvikDesktop
