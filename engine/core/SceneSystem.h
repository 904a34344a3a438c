#pragma once

namespace engine {

// An engine service the scene steps each frame (physics, input, tweens,
// animators, particles, the frame snapshot). The engine's own are owned by
// the scene's World and step in its fixed order (see World.h); others may be
// added with Scene::AddSystem, not owned by it.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Once per fixed step, after every FixedUpdate (dt = 1/60).
  virtual void FixedStep(float dt) { (void)dt; }
  // Once per frame, after the fixed steps and before Update.
  virtual void ProcessInput() {}
  // Once per frame, after Update, routines and Invoke calls, before LateUpdate.
  virtual void FrameStep(float dt) { (void)dt; }
  // Once per frame, last: after LateUpdate and the deferred destroys.
  virtual void EndOfTick() {}
};

}  // namespace engine
