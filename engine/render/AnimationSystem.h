#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace engine {

class Animation;
class Animator;
class GameObject;

// Advances every active and enabled Animator, then every Animation, once per
// frame in the routine phase, after the tweens, by the frame's game time;
// their clips' events are raised there, at their time. One per process; a
// scene it is attached to steps the components on its own objects. A
// component enabled during the step starts with the next frame.
class AnimationSystem : public SceneSystem {
 public:
  static AnimationSystem& Instance();
  // Idempotent. Attaches the tween step first, so that in every scene the
  // tweens advance before the animators.
  static void AttachTo(Scene& scene);

  void FrameStep(float dt) override;

  // Registry calls, made by the components' system hooks.
  static void Add(Animator* animator);
  static void Remove(Animator* animator);
  static void Add(Animation* animation);
  static void Remove(Animation* animation);

  // Calls OnAnimationEvent on every AnimationEventReceiver component of the
  // object (skipping disabled behaviours), in component order. A receiver
  // that throws is logged with the object's name; the others still run. It
  // stops if a receiver destroys the object.
  static void RaiseEvent(GameObject& object, const std::string& eventName);

 private:
  AnimationSystem() = default;
};

}  // namespace engine
