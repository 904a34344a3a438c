/*
 * Steps the registered animators and animations of the current scene and delivers clip events to
 * an object's components. FrameStep walks both registries while a shared count is raised;
 * components that come or go meanwhile are handled without moving the entries being walked, and
 * the gaps are closed when the outermost walk ends. RaiseEvent works from the object's own
 * component list, not from the registries.
 */
#include "engine/render/AnimationSystem.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/Animator.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Enable order is kept. While the lists are walked, removal leaves a null
// (compacted afterwards) and additions go to the end, past the walk.
template <class T>
struct Registry {
  std::vector<T*> items;
  bool hasGaps = false;

  void Add(T* item) {
    // A duplicate would be stepped twice a frame.
    if (item != nullptr && std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  void Remove(T* item, bool walking) {
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) return;
    // Erasing during a walk would shift the next entry into the current index, where it would be
    // missed, and leave the walk's count too large.
    if (walking) {
      *found = nullptr;
      hasGaps = true;
    } else {
      items.erase(found);
    }
  }
  void Compact() {
    if (!hasGaps) return;
    std::erase(items, nullptr);
    hasGaps = false;
  }
  template <class Step>
  void Walk(const Scene* scene, Step step) {
    // The count is fixed before the steps run, and indexes are used because an Add may reallocate
    // the vector.
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
      T* item = items[i];
      if (item != nullptr && item->gameObject()->scene() == scene) step(*item);
    }
  }
};

struct Registries {
  Registry<Animator> animators;
  Registry<Animation> animations;
  // A depth rather than a flag, so that a nested FrameStep does not compact under the outer one.
  // It covers both lists: an Animator's step may remove an Animation.
  int walking = 0;
};

Registries& registries() {
  static Registries instance;
  return instance;
}

}  // namespace

AnimationSystem& AnimationSystem::Instance() {
  static AnimationSystem instance;
  return instance;
}

void AnimationSystem::AttachTo(Scene& scene) {
  TweenSystem::AttachTo(scene);
  scene.AddSystem(&Instance());
}

void AnimationSystem::Add(Animator* animator) { registries().animators.Add(animator); }
void AnimationSystem::Remove(Animator* animator) { registries().animators.Remove(animator, registries().walking > 0); }
void AnimationSystem::Add(Animation* animation) { registries().animations.Add(animation); }
void AnimationSystem::Remove(Animation* animation) {
  registries().animations.Remove(animation, registries().walking > 0);
}

void AnimationSystem::FrameStep(float dt) {
  Registries& r = registries();
  const Scene* scene = Scene::current();
  ++r.walking;
  r.animators.Walk(scene, [dt](Animator& animator) { animator.Step(dt); });
  r.animations.Walk(scene, [dt](Animation& animation) { animation.Step(dt); });
  --r.walking;
  if (r.walking == 0) {
    r.animators.Compact();
    r.animations.Compact();
  }
}

void AnimationSystem::RaiseEvent(GameObject& object, const std::string& eventName) {
  // Turns false once the object is destroyed, so the loop tests it before touching the object
  // again.
  const Ref<GameObject> alive(&object);
  // By index, re-reading the list: a receiver may add components.
  for (size_t i = 0; alive && i < object.components().size(); ++i) {
    Component* component = object.components()[i];
    auto* receiver = dynamic_cast<AnimationEventReceiver*>(component);
    if (receiver == nullptr) continue;
    // Receivers that are not a Behaviour skip this test and get the event.
    if (const auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour != nullptr && !behaviour->isActiveAndEnabled()) {
      continue;
    }
    try {
      receiver->OnAnimationEvent(eventName);
    } catch (const std::exception& error) {
      // The receiver may have destroyed the object before throwing, so the name is read only while
      // it lives.
      Log::Error("Animation event \"" + eventName + "\" on '" + (alive ? object.name() : std::string("(destroyed)")) +
                 "': a receiver failed (" + error.what() + ")");
    } catch (...) {
      Log::Error("Animation event \"" + eventName + "\" on '" + (alive ? object.name() : std::string("(destroyed)")) +
                 "': a receiver failed (unknown exception)");
    }
  }
}

}  // namespace engine
