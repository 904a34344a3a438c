#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"

namespace engine {

namespace detail {

// Room for one callback's captures (a `this` and a few values fit easily).
inline constexpr size_t kTweenCallbackCapacity = 64;

enum class TweenKind : uint8_t { Float, Vector2, MoveWorld, MoveLocal };
enum class TweenState : uint8_t { Free, Active, Ended };

// Which tween a handle means: the World whose pool holds it, a slot of the
// pool and the slot's generation when the tween was made (the slot is reused
// for later tweens).
struct TweenId {
  uint32_t slot = 0;  // index + 1; 0 = none
  uint32_t generation = 0;
  uint32_t world = 0;
  bool operator==(const TweenId&) const = default;
};

// One pooled tween. Values of every kind are kept in three components
// (a float in x, a 2-D vector in x and y).
struct TweenSlot {
  uint32_t generation = 1;
  TweenState state = TweenState::Free;
  TweenKind kind = TweenKind::Float;
  bool started = false;
  Ease ease = Ease::Linear;
  Ref<GameObject> target;
  Vector3 from{0.0f};
  Vector3 to{0.0f};
  float time = 0.0f;
  float delay = 0.0f;
  double elapsed = 0.0;  // game time since it was made, delay included
  std::string name;
  InplaceFunction<void(), kTweenCallbackCapacity> onStart;
  InplaceFunction<void(const Vector3&), kTweenCallbackCapacity> onUpdate;
  InplaceFunction<void(), kTweenCallbackCapacity> onComplete;
};

}  // namespace detail

// The pool of tweens of one World and their frame step: in the routine phase
// of each frame it advances the tweens of the World's scene.
//
// Slots come from fixed-size blocks that never move, so a callback that
// starts tweens while others advance never invalidates them; an ended slot is
// recycled (its name string and callback storage reused), so once the pool
// has grown to the most tweens alive at once, tweening allocates nothing.
class TweenSystem : public SceneSystem {
 public:
  static constexpr World::Stage kStage = World::Stage::Tweens;
  static constexpr uint8_t kPhases = World::kFrameStep;

  explicit TweenSystem(World& world) : _worldId(world.id()) {}
  // The current World's, or null when it has made no tween.
  static TweenSystem* current();
  // The pool that holds the tween, or null once its World is gone.
  static TweenSystem* Holding(detail::TweenId id);
  // The system of the object's scene, or null (none made, or no scene).
  static TweenSystem* Of(const GameObject* target);

  void FrameStep(float dt) override;

  // Tweens running or waiting for their delay, on live targets.
  int activeCount() const;
  // Slots made so far (the pool's size).
  size_t capacity() const { return _blocks.size() * kBlockSize; }

  // For Tween.
  detail::TweenId Start(detail::TweenKind kind, GameObject& target, const Vector3& from, const Vector3& to,
                        float time, Ease ease);
  // The slot of a tween still running or waiting, else null.
  detail::TweenSlot* Find(detail::TweenId id);
  void Cancel(detail::TweenId id);
  int CancelTarget(const GameObject* target);
  int CancelName(std::string_view name);
  bool IsTweening(const GameObject* target) const;

 private:
  static constexpr size_t kBlockSize = 64;
  static constexpr size_t kNameCapacity = 40;
  struct Block {
    detail::TweenSlot slots[kBlockSize];
  };

  detail::TweenSlot& SlotAt(uint32_t index) const { return _blocks[index / kBlockSize]->slots[index % kBlockSize]; }
  uint32_t TakeFreeSlot();
  // Ends a tween: no callback of it runs any more; its slot is recycled once
  // nothing can be running inside it.
  void End(detail::TweenSlot& slot);
  void Compact();
  void Step(uint32_t index, float dt);
  // Runs a callback; a failure is logged with the target's name and ends
  // the tween. False when the tween is no longer running afterwards.
  template <class Call>
  bool Run(uint32_t index, uint32_t generation, const char* what, Call&& call);
  bool StillRunning(uint32_t index, uint32_t generation) const;
  void Complete(detail::TweenSlot& slot);

  uint32_t _worldId;
  std::vector<std::unique_ptr<Block>> _blocks;
  std::vector<uint32_t> _active;  // slot indices in creation order
  std::vector<uint32_t> _free;
  int _busy = 0;  // > 0 while stepping or recycling: slots are recycled later
  bool _needsCompaction = false;
};

}  // namespace engine
