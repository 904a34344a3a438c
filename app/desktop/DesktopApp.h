#pragma once

#include <memory>
#include <optional>

#include "app/desktop/ContentWatch.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/FocusPause.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/GameProgress.h"
#include "app/desktop/GameWindow.h"
#include "app/desktop/InputRouter.h"
#include "app/desktop/LiveContent.h"
#include "app/autopilot/Autopilot.h"
#include "app/desktop/ScriptedPilot.h"
#include "app/replay/ReplaySession.h"
#include "engine/core/WorldServices.h"
#include "engine/render/gles/WorldRenderer.h"
#include "engine/render/gles/ui/CanvasRenderer.h"
#include "engine/render/FrameSnapshotStage.h"

namespace engine {
class Scene;
}

namespace OrvikDesktop {

// The game in a window. Owns the window, the renderer and the scene, and
// runs the frame loop: SDL events become queued engine input, then one
// scene frame (Scene::Tick) and its frame snapshot, then the picture drawn
// from that snapshot. The clock is the wall clock
// while someone plays, and whole 1/60 s frames in check runs (screenshot,
// frame report, a timed run), so those land on exact game times.
class DesktopApp {
 public:
  explicit DesktopApp(DesktopOptions options);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // The process's exit code: 0 on a normal end, 1 when the window, the
  // renderer, a screenshot or a recording failed or a replay did not reach
  // its recorded state, 2 for content the game cannot start with or a
  // replay file that is refused.
  int Run();

 private:
  bool Start();
  // Reads the replay file before the window opens (it gives the window's
  // size); false, with the reason on standard error, when it is refused.
  bool LoadReplay();
  // Begins the recording once the scene (its World) exists, before it loads.
  bool BeginRecording(uint32_t seed);
  // Writes the recording with the state reached; false when it could not be.
  bool FinishRecording();
  // Builds the scene from the content folder, begins the recording when
  // asked, loads the scene and runs its first frame; false (with the reason
  // on standard error) for content that fails or a recording refused.
  bool LoadGame(uint32_t seed);
  // Handles every waiting SDL event; false once the player has quit.
  bool PumpEvents();
  // Releases what is held and pauses or resumes the sound.
  void OnPauseChanged();
  void ApplySize();
  // One frame: this frame's input queued, the scene ticked by `deltaSeconds`,
  // the picture drawn. Every input of a frame reaches the engine here, through
  // EventSystem's static calls, before the tick: the pointer events that
  // PumpEvents queued, the steering keys, and the pilot's thumb.
  void RunFrame(double deltaSeconds);
  // One scene frame; its World writes the frame snapshot Draw reads.
  void Tick(double deltaSeconds);
  // Draws the last frame's snapshot; the renderers touch no engine object.
  void Draw();
  // Sleeps what is left of the frame at the game's target rate.
  void Pace(double frameStartSeconds) const;
  bool SaveScreenshot();
  // After a frame of a check run: true when the run is complete.
  bool CheckRunDone(double workMs);
  // With --watch: once the content folder has changed and the game is on
  // the menu, reads the values again; good ones rebuild the scene and run
  // its first frame, bad ones leave a banner.
  void ReloadWhenChanged();

  DesktopOptions _options;
  GameWindow _window;
  InputRouter _input;
  FocusPause _pause;
  engine::gles::WorldRenderer _renderer;
  engine::gles::CanvasRenderer _canvas;
  // The scene with the values it was built from; `_scene` is its scene.
  std::unique_ptr<LiveContent> _content;
  engine::Scene* _scene = nullptr;
  // Set with --watch: the content folder's changes seen, one waiting for the menu.
  std::optional<ContentWatch> _watch;
  bool _reloadWaiting = false;
  // The snapshot of the last tick, kept by the scene's World.
  const engine::FrameSnapshot* _frame = nullptr;
  GameProgress _progress;
  std::optional<OrvikAutopilot::Autopilot> _bot;
  std::optional<ScriptedPilot> _pilot;
  OrvikReplay::ReplayRecorder _recorder;
  OrvikReplay::ReplayPlayback _playback;
  // The replay's exit code once it has played to its end.
  int _replayCode = 0;
  double _replayStep = 0.0;
  FrameStats _stats;
  int _pixelWidth = 0;
  int _pixelHeight = 0;
  // Chosen at start, handed to the game's World when it is made.
  engine::WorldServices _services;
  bool _failed = false;
  bool _recordingRefused = false;
  bool _sdlStarted = false;
  // SDL's offscreen video driver: no display, nothing paces the swaps.
  bool _offscreen = false;
};

}  // namespace OrvikDesktop
