#pragma once

#include <cstddef>

#include "app/replay/ReplayFile.h"
#include "game/core/EventChannel.h"

namespace engine {
class Scene;
}

namespace OrvikReplay {

// Feeds a recorded session to a scene frame by frame: before each frame its
// screen size, the game events the recording's driver sent, and its input
// events, injected into the event system as they were handled; then the
// frame is ticked with the recorded time step.
//
// Headless, the screen takes the recorded sizes, so every point lands where
// it did. In a window (ScreenMode::KeepWindow) the window keeps its size and
// points are scaled from the recorded screen to it by height, as the canvas
// scales; that is exact when the window has the recorded size (open it at
// `header.screen`) and close to it at the same aspect ratio.
//
// The scene must be the one the recording began with: built fresh after the
// random source was seeded with `header.seed`, on a data folder holding the
// recording's start files. Live input must not be queued meanwhile.
//
// A recorded send is what a player's tap on the battle button causes, so a
// PrepareForBattle while a battle is prepared (from the game's own events:
// prepared until CleanUpBattle) is not sent: an error line names the frame.
class ReplayPlayer {
 public:
  enum class ScreenMode { Apply, KeepWindow };

  explicit ReplayPlayer(const Replay& replay, ScreenMode mode = ScreenMode::Apply);
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  bool finished() const { return _next >= _replay.frames.size(); }
  // Frames played (begun) so far.
  int frame() const { return static_cast<int>(_next); }
  int frameCount() const { return static_cast<int>(_replay.frames.size()); }

  // Readies the next frame and returns its time step: tick the scene with it
  // right away. 0 when every frame has been played.
  double BeginFrame();
  // BeginFrame and Tick for every frame left.
  void PlayToEnd(engine::Scene& scene);
  // Recorded sends left out because no tap could have made them then.
  int refusedSends() const { return _refusedSends; }

 private:
  engine::Vector2 ToScreen(const engine::Vector2& recorded) const;

  const Replay& _replay;
  ScreenMode _mode;
  ScreenSize _recordedScreen;
  size_t _next = 0;
  Orvik::EventConnection _battleWatch;
  bool _battlePrepared = false;
  int _refusedSends = 0;
};

}  // namespace OrvikReplay
