#pragma once

#include <string>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

class Animation;
class Animator;
class Component;
class GameObject;

// Advances every active and enabled Animator, then every Animation, of one
// World once per frame in the routine phase, after the tweens (the World's
// order), by the frame's game time; their clips' events are raised there, at
// their time. A component enabled during the step starts with the next frame.
class AnimationSystem : public SceneSystem {
 public:
  static constexpr World::Stage kStage = World::Stage::Animation;
  static constexpr uint8_t kPhases = World::kFrameStep;

  explicit AnimationSystem(World& /*world*/) {}

  void FrameStep(float dt) override;

  // Registry calls, made by the components' system hooks.
  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Add(Animation* animation);
  void Remove(Animation* animation);
  // The system of the component's scene (made if needed), or null outside
  // any scene.
  static AnimationSystem* Of(const Component& component);
  // The same if the system was made, else null.
  static AnimationSystem* Existing(const Component& component);

  // Calls OnAnimationEvent on every AnimationEventReceiver component of the
  // object (skipping disabled behaviours), in component order. A receiver
  // that throws is logged with the object's name; the others still run. It
  // stops if a receiver destroys the object.
  static void RaiseEvent(GameObject& object, const std::string& eventName);

 private:
  // Enable order is kept. While the lists are walked, removal leaves a null
  // (compacted afterwards) and additions go to the end, past the walk.
  template <class T>
  struct Registry {
    std::vector<T*> items;
    bool hasGaps = false;

    void Add(T* item);
    void Remove(T* item, bool walking);
    void Compact();
    template <class Step>
    void Walk(Step step);
  };

  Registry<Animator> _animators;
  Registry<Animation> _animations;
  int _walking = 0;
};

}  // namespace engine
