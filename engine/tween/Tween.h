#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class GameObject;
template <class T>
class TypedTween;

// A handle to one tween, and the way to make them.
//
//   Tween::Value(gameObject(), from, to, 0.4f)
//       .SetEase(Ease::OutQuad)
//       .OnUpdate([this](Vector2 v) { UpdatePosition(v); })
//       .OnComplete([this] { DidCompleteProgress(); })
//       .SetName("progressTween");
//
// Every tween belongs to a target object: it ends silently (no further
// callback) when that object is destroyed, and Cancel(target) ends all of an
// object's tweens. A tween keeps running while its object is inactive.
//
// Timing: each frame, after the routines and delayed calls, every tween made
// before that point advances by the frame's game time (one made during
// that step, or later in the frame, starts with the next frame). It waits
// its delay first; then OnStart runs once (a move reads the object's
// position as its start here), then OnUpdate with the eased value in every
// frame, the last time with exactly the end value, then OnComplete. A frame
// longer than the rest of the tween runs all three at once. Time 0 ends in
// its first frame. Callbacks may start, cancel or query tweens freely; a
// callback that throws is logged with the object's name and ends its tween.
//
// Setters are meant for right after the tween is made; on a handle whose
// tween has ended they do nothing.
class Tween {
 public:
  // The curve a tween uses unless SetEase names another.
  static constexpr Ease defaultEase = Ease::Linear;

  // A float from `from` to `to` over `time` seconds, reported to OnUpdate.
  static TypedTween<float> Value(GameObject* target, float from, float to, float time);
  // A 2-D vector, reported to OnUpdate.
  static TypedTween<Vector2> Value(GameObject* target, const Vector2& from, const Vector2& to, float time);
  // Moves the target's world position to `to`; OnUpdate gets each position.
  static TypedTween<Vector3> Move(GameObject* target, const Vector3& to, float time);
  // The same with its local position.
  static TypedTween<Vector3> MoveLocal(GameObject* target, const Vector3& to, float time);
  // A null target, or one outside any scene (a prefab template), makes no
  // tween: an error line and an empty handle.

  // Ends every tween of the object, or every tween of that name, with no
  // further callback. Returns how many ended.
  static int Cancel(const GameObject* target);
  static int CancelByName(std::string_view name);
  // True while the object has a tween running or waiting for its delay.
  static bool IsTweening(const GameObject* target);

  Tween() = default;
  // Running or waiting for its delay.
  bool isActive() const { return Slot() != nullptr; }
  // Ends this tween with no further callback; nothing if it has ended.
  void Cancel() const {
    if (TweenSystem* system = TweenSystem::Holding(_id)) system->Cancel(_id);
  }

  bool operator==(const Tween&) const = default;

 protected:
  explicit Tween(detail::TweenId id) : _id(id) {}
  // A handle remembers its World by id: once that World is gone, its tween
  // reads as ended.
  detail::TweenSlot* Slot() const {
    TweenSystem* system = TweenSystem::Holding(_id);
    return system != nullptr ? system->Find(_id) : nullptr;
  }

 private:
  detail::TweenId _id;
};

// A tween whose OnUpdate receives a T: float or Vector2 for value tweens,
// the position (Vector3) for moves. Each setter returns the handle again.
template <class T>
class TypedTween : public Tween {
 public:
  TypedTween() = default;

  // Seconds of game time before it starts (negative counts as 0).
  TypedTween SetDelay(float seconds) const {
    if (detail::TweenSlot* slot = Slot()) slot->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
  }
  TypedTween SetEase(Ease ease) const {
    if (detail::TweenSlot* slot = Slot()) slot->ease = ease;
    return *this;
  }
  // Names it for CancelByName.
  TypedTween SetName(std::string_view name) const {
    if (detail::TweenSlot* slot = Slot()) slot->name.assign(name.data(), name.size());
    return *this;
  }
  // Callbacks are kept inside the pooled tween (no heap allocation), so
  // what they capture must fit detail::kTweenCallbackCapacity bytes (a
  // compile error says so otherwise). Setting one again replaces it.
  template <class F>
  TypedTween OnStart(F&& callback) const {
    if (detail::TweenSlot* slot = Slot()) slot->onStart.Assign(std::forward<F>(callback));
    return *this;
  }
  template <class F>
  TypedTween OnUpdate(F&& callback) const {
    static_assert(std::is_invocable_v<std::decay_t<F>&, T>, "OnUpdate takes a callback that accepts the tween's value");
    if (detail::TweenSlot* slot = Slot()) {
      slot->onUpdate.Assign(
          [call = std::forward<F>(callback)](const Vector3& value) mutable { call(FromSlotValue(value)); });
    }
    return *this;
  }
  template <class F>
  TypedTween OnComplete(F&& callback) const {
    if (detail::TweenSlot* slot = Slot()) slot->onComplete.Assign(std::forward<F>(callback));
    return *this;
  }

 private:
  friend class Tween;
  explicit TypedTween(detail::TweenId id) : Tween(id) {}

  static T FromSlotValue(const Vector3& value) {
    if constexpr (std::is_same_v<T, float>) {
      return value.x;
    } else if constexpr (std::is_same_v<T, Vector2>) {
      return Vector2(value.x, value.y);
    } else {
      return value;
    }
  }
};

}  // namespace engine
