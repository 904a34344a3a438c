/*
 * Turns the static calls of Tween into work for the TweenSystem of the target's World. Each
 * factory first passes CanTween, since SystemOf follows the scene pointer unchecked, then has
 * Start fill a pooled slot and wraps the returned id in a typed handle. Cancelling and querying
 * use lookups that may find no system, and then answer 0 or false.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

using detail::TweenKind;

namespace {

bool CanTween(const GameObject* target, const char* what) {
  if (target == nullptr) {
    Log::Error(std::string("Tween::") + what + ": no target object; nothing is tweened");
    return false;
  }
  if (target->scene() == nullptr) {
    Log::Error(std::string("Tween::") + what + ": '" + target->name() +
               "' is not in a scene (a prefab template?); nothing is tweened");
    return false;
  }
  return true;
}

TweenSystem& SystemOf(GameObject& target) { return target.scene()->world().Get<TweenSystem>(); }

}  // namespace

TypedTween<float> Tween::Value(GameObject* target, float from, float to, float time) {
  if (!CanTween(target, "Value")) return {};
  // The float travels in x, the one component FromSlotValue reads back; y and z are filler.
  return TypedTween<float>(SystemOf(*target).Start(TweenKind::Float, *target, Vector3(from, 0.0f, 0.0f),
                                                         Vector3(to, 0.0f, 0.0f), time, defaultEase));
}

TypedTween<Vector2> Tween::Value(GameObject* target, const Vector2& from, const Vector2& to, float time) {
  if (!CanTween(target, "Value")) return {};
  return TypedTween<Vector2>(SystemOf(*target).Start(TweenKind::Vector2, *target, Vector3(from, 0.0f),
                                                           Vector3(to, 0.0f), time, defaultEase));
}

TypedTween<Vector3> Tween::Move(GameObject* target, const Vector3& to, float time) {
  if (!CanTween(target, "Move")) return {};
  // The zero start is a placeholder: TweenSystem::Step overwrites it with the object's position
  // once the delay has passed.
  return TypedTween<Vector3>(
      SystemOf(*target).Start(TweenKind::MoveWorld, *target, Vector3(0.0f), to, time, defaultEase));
}

TypedTween<Vector3> Tween::MoveLocal(GameObject* target, const Vector3& to, float time) {
  if (!CanTween(target, "MoveLocal")) return {};
  return TypedTween<Vector3>(
      SystemOf(*target).Start(TweenKind::MoveLocal, *target, Vector3(0.0f), to, time, defaultEase));
}

int Tween::Cancel(const GameObject* target) {
  // Found through the target's scene, so a null target or one outside a scene gives 0.
  TweenSystem* system = TweenSystem::Of(target);
  return system != nullptr ? system->CancelTarget(target) : 0;
}

int Tween::CancelByName(std::string_view name) {
  // Without a target to go by, this reaches tweens of the current World and no other.
  TweenSystem* system = TweenSystem::current();
  return system != nullptr ? system->CancelName(name) : 0;
}

bool Tween::IsTweening(const GameObject* target) {
  const TweenSystem* system = TweenSystem::Of(target);
  return system != nullptr && system->IsTweening(target);
}

}  // namespace engine
