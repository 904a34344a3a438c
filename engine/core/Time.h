#pragma once

namespace engine {

// The game clock. It is injected: every Scene::Tick(dt) advances it by the
// frame's dt (the desktop app feeds wall time, tests and the simulator exact
// steps), so a run replays exactly from a seed.
class Time {
 public:
  // Game time in seconds at the start of the current frame (the sum of the
  // frame deltas so far, this frame's included). 0 before the first frame.
  // Inside a fixed step it reads that step's own time: the steps a frame
  // catches up read 1/60 s apart, the last one at most the frame's time.
  static float time() { return static_cast<float>(timeAsDouble()); }
  static double timeAsDouble() { return _inFixedStep ? _fixedStepTime : _time; }
  // This frame's duration; inside a fixed step it reads fixedDeltaTime().
  static float deltaTime() { return _inFixedStep ? fixedDeltaTime() : _deltaTime; }
  // The physics step: 1/60 s.
  static constexpr float fixedDeltaTime() { return 1.0f / 60.0f; }
  // A frame longer than this is cut to it, so a stall runs at most 15 fixed
  // steps instead of spiralling.
  static constexpr float maximumDeltaTime() { return 0.25f; }
  // Tolerance for comparing summed frame times, so that 60 frames of 1/60 s
  // count as one second.
  static constexpr double epsilon = 1e-6;
  // Frames begun so far: 0 while the scene loads, 1 in the first Tick.
  static int frameCount() { return _frameCount; }
  static bool inFixedTimeStep() { return _inFixedStep; }

  // The app reads these to pace its loop; -1 means "as fast as allowed".
  static int targetFrameRate() { return _targetFrameRate; }
  static void targetFrameRate(int value) { _targetFrameRate = value; }
  static int vSyncCount() { return _vSyncCount; }
  static void vSyncCount(int value) { _vSyncCount = value; }

  // Wall-clock seconds since the process started (not the game clock).
  static float realtimeSinceStartup();

  // Back to the state of a fresh process (clock 0, frame 0, defaults).
  static void ResetStatics();

 private:
  friend class Scene;
  static void BeginFrame(double deltaSeconds);
  static void BeginFixedStep(double stepTime) {
    _fixedStepTime = stepTime;
    _inFixedStep = true;
  }
  static void EndFixedStep() { _inFixedStep = false; }

  static inline double _time = 0.0;
  static inline double _fixedStepTime = 0.0;
  static inline float _deltaTime = 0.0f;
  static inline int _frameCount = 0;
  static inline bool _inFixedStep = false;
  static inline int _targetFrameRate = -1;
  static inline int _vSyncCount = 1;
};

}  // namespace engine
