#pragma once

#include <vector>

#include "game/GameProbe.h"
#include "game/core/GameEventType.h"

namespace engine {
class Scene;
}

namespace OrvikSim {

// Ticks a loaded scene on the fixed 1/60 s clock and drives the game's own
// battle cycle through its game events, the way the screen fader does:
// PrepareForBattle, then CleanUpBattle. Records every game event sent.
class BattleDriver {
 public:
  static constexpr double frameSeconds = 1.0 / 60.0;

  // Connects to the game-event channel; make it after the scene has loaded
  // (its EventManager makes the channels) and before the first frame.
  explicit BattleDriver(engine::Scene& scene);

  void Tick(int frames = 1);
  int framesTicked() const { return _frames; }

  // The warm-up has released the tap blocker and both managers have warmed
  // their pools.
  bool warmUpFinished() const { return _probe.warmUpDone(); }
  // Ticks until the warm-up has finished, at most `maxFrames` frames.
  bool FinishWarmUp(int maxFrames);

  // Sends PrepareForBattle and ticks until the preparation has released the
  // tap blocker again, at most `maxFrames` frames.
  bool PrepareBattle(int maxFrames);
  // Sends CleanUpBattle and ticks one frame, so the destroys it asked for
  // have run.
  void CleanUpBattle();

  const std::vector<Orvik::GameEventType>& events() const { return _probe.sentEvents(); }

 private:
  // Ticks until `event` has been sent `count` times in all.
  bool TickUntilSent(Orvik::GameEventType event, int count, int maxFrames);

  engine::Scene& _scene;
  Orvik::GameProbe _probe;
  int _frames = 0;
};

}  // namespace OrvikSim
