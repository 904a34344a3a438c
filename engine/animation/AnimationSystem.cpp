/*
 * Steps the registered animators and animations each frame and hands clip events to an object's
 * components. The registries hold raw pointers, so a component has to be removed before it is
 * gone. While _walking is above 0 a removal only blanks its slot, and the gaps are closed when the
 * outermost step ends. Event receivers can therefore enable or disable players in the middle of a
 * walk without shifting the lists.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"

namespace engine {

template <class T>
void AnimationSystem::Registry<T>::Add(T* item) {
  // A repeated Add is ignored, so an item is not stepped twice in one walk.
  if (item != nullptr && std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

template <class T>
void AnimationSystem::Registry<T>::Remove(T* item, bool walking) {
  const auto found = std::find(items.begin(), items.end(), item);
  if (found == items.end()) return;
  // Erasing during a walk would move the later items down one slot, and the walk would skip the
  // next one.
  if (walking) {
    *found = nullptr;
    hasGaps = true;
  } else {
    items.erase(found);
  }
}

template <class T>
void AnimationSystem::Registry<T>::Compact() {
  if (!hasGaps) return;
  std::erase(items, nullptr);
  hasGaps = false;
}

template <class T>
template <class Step>
void AnimationSystem::Registry<T>::Walk(Step step) {
  // The count is taken first and items are reached by index, because an Add made by a step may
  // reallocate the vector. The list cannot shrink meanwhile, as removals leave nulls.
  const size_t count = items.size();
  for (size_t i = 0; i < count; ++i) {
    if (T* item = items[i]) step(*item);
  }
}

AnimationSystem* AnimationSystem::Of(const Component& component) { return World::SystemOf<AnimationSystem>(component); }

AnimationSystem* AnimationSystem::Existing(const Component& component) {
  return World::ExistingSystemOf<AnimationSystem>(component);
}

void AnimationSystem::Add(Animator* animator) { _animators.Add(animator); }
// One counter covers both lists, so removals from either leave gaps until both walks are done.
void AnimationSystem::Remove(Animator* animator) { _animators.Remove(animator, _walking > 0); }
void AnimationSystem::Add(Animation* animation) { _animations.Add(animation); }
void AnimationSystem::Remove(Animation* animation) { _animations.Remove(animation, _walking > 0); }

void AnimationSystem::FrameStep(float dt) {
  ++_walking;
  _animators.Walk([dt](Animator& animator) { animator.Step(dt); });
  _animations.Walk([dt](Animation& animation) { animation.Step(dt); });
  --_walking;
  if (_walking == 0) {
    _animators.Compact();
    _animations.Compact();
  }
}

void AnimationSystem::RaiseEvent(GameObject& object, const std::string& eventName) {
  const Ref<GameObject> alive(&object);
  // By index, re-reading the list: a receiver may add components.
  for (size_t i = 0; alive && i < object.components().size(); ++i) {
    Component* component = object.components()[i];
    auto* receiver = dynamic_cast<AnimationEventReceiver*>(component);
    if (receiver == nullptr) continue;
    // A receiver that is not a Behaviour has no enabled state to test and gets the event.
    if (const auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour != nullptr && !behaviour->isActiveAndEnabled()) {
      continue;
    }
    try {
      receiver->OnAnimationEvent(eventName);
    } catch (const std::exception& error) {
      // The receiver may have destroyed the object before it threw, so the name is read only while
      // the object is alive.
      Log::Error("Animation event \"" + eventName + "\" on '" + (alive ? object.name() : std::string("(destroyed)")) +
                 "': a receiver failed (" + error.what() + ")");
    } catch (...) {
      Log::Error("Animation event \"" + eventName + "\" on '" + (alive ? object.name() : std::string("(destroyed)")) +
                 "': a receiver failed (unknown exception)");
    }
  }
}

}  // namespace engine
