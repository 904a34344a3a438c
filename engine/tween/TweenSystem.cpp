#include "engine/tween/TweenSystem.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

using detail::TweenId;
using detail::TweenKind;
using detail::TweenSlot;
using detail::TweenState;

namespace {

// Nothing to do while an engine call is running further up the stack:
// slots ended meanwhile are recycled when the outermost call returns.
class BusyScope {
 public:
  explicit BusyScope(int& busy) : _busy(busy) { ++_busy; }
  ~BusyScope() { --_busy; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& _busy;
};

void LogFailure(const TweenSlot& slot, const char* what, const char* message) {
  const GameObject* target = slot.target.get();
  std::string line = "Tween";
  if (!slot.name.empty()) line += " \"" + slot.name + "\"";
  line += " on '" + (target != nullptr ? target->name() : std::string("(destroyed)")) + "': the " + what +
          " callback failed (" + message + "); the tween ends";
  Log::Error(line);
}

}  // namespace

TweenSystem* TweenSystem::current() {
  World* world = World::current();
  return world != nullptr ? world->Find<TweenSystem>() : nullptr;
}

TweenSystem* TweenSystem::Holding(TweenId id) {
  World* world = id.slot != 0 ? World::WithId(id.world) : nullptr;
  return world != nullptr ? world->Find<TweenSystem>() : nullptr;
}

TweenSystem* TweenSystem::Of(const GameObject* target) {
  Scene* scene = target != nullptr ? target->scene() : nullptr;
  return scene != nullptr ? scene->world().Find<TweenSystem>() : nullptr;
}

int TweenSystem::activeCount() const {
  int count = 0;
  for (const uint32_t index : _active) {
    const TweenSlot& slot = SlotAt(index);
    if (slot.state == TweenState::Active && slot.target) ++count;
  }
  return count;
}

uint32_t TweenSystem::TakeFreeSlot() {
  if (_free.empty()) {
    const auto first = static_cast<uint32_t>(capacity());
    _blocks.push_back(std::make_unique<Block>());
    // Room for a name, so naming a recycled tween allocates nothing (a
    // longer name grows its slot once).
    for (TweenSlot& slot : _blocks.back()->slots) slot.name.reserve(kNameCapacity);
    _free.reserve(capacity());
    _active.reserve(capacity());
    // Lowest index last, so it is taken first.
    for (uint32_t i = kBlockSize; i > 0; --i) _free.push_back(first + i - 1);
  }
  const uint32_t index = _free.back();
  _free.pop_back();
  return index;
}

TweenId TweenSystem::Start(TweenKind kind, GameObject& target, const Vector3& from, const Vector3& to, float time,
                           Ease ease) {
  const uint32_t index = TakeFreeSlot();
  TweenSlot& slot = SlotAt(index);
  slot.state = TweenState::Active;
  slot.kind = kind;
  slot.started = false;
  slot.ease = ease;
  slot.target = &target;
  slot.from = from;
  slot.to = to;
  slot.time = time > 0.0f ? time : 0.0f;  // also NaN
  slot.delay = 0.0f;
  slot.elapsed = 0.0;
  slot.name.clear();
  _active.push_back(index);
  return TweenId{index + 1, slot.generation, _worldId};
}

TweenSlot* TweenSystem::Find(TweenId id) {
  if (id.world != _worldId || id.slot == 0 || id.slot > capacity()) return nullptr;
  TweenSlot& slot = SlotAt(id.slot - 1);
  if (slot.generation != id.generation || slot.state != TweenState::Active || !slot.target) return nullptr;
  return &slot;
}

void TweenSystem::Cancel(TweenId id) {
  if (TweenSlot* slot = Find(id)) End(*slot);
}

int TweenSystem::CancelTarget(const GameObject* target) {
  if (target == nullptr) return 0;
  int count = 0;
  {
    BusyScope busy(_busy);
    for (const uint32_t index : _active) {
      TweenSlot& slot = SlotAt(index);
      if (slot.state == TweenState::Active && slot.target.get() == target) {
        End(slot);
        ++count;
      }
    }
  }
  if (_busy == 0 && _needsCompaction) Compact();
  return count;
}

int TweenSystem::CancelName(std::string_view name) {
  int count = 0;
  {
    BusyScope busy(_busy);
    for (const uint32_t index : _active) {
      TweenSlot& slot = SlotAt(index);
      if (slot.state == TweenState::Active && slot.name == name) {
        End(slot);
        ++count;
      }
    }
  }
  if (_busy == 0 && _needsCompaction) Compact();
  return count;
}

bool TweenSystem::IsTweening(const GameObject* target) const {
  if (target == nullptr) return false;
  for (const uint32_t index : _active) {
    const TweenSlot& slot = SlotAt(index);
    if (slot.state == TweenState::Active && slot.target.get() == target) return true;
  }
  return false;
}

void TweenSystem::End(TweenSlot& slot) {
  if (slot.state != TweenState::Active) return;
  slot.state = TweenState::Ended;
  ++slot.generation;  // handles to it read as ended from now on
  _needsCompaction = true;
  if (_busy == 0) Compact();
}

void TweenSystem::Compact() {
  BusyScope busy(_busy);
  _needsCompaction = false;
  // By index: releasing a callback runs its captures' destructors, which may
  // start tweens (appended, and kept below).
  size_t write = 0;
  for (size_t read = 0; read < _active.size(); ++read) {
    const uint32_t index = _active[read];
    TweenSlot& slot = SlotAt(index);
    if (slot.state == TweenState::Active) {
      _active[write++] = index;
      continue;
    }
    slot.onStart.Reset();
    slot.onUpdate.Reset();
    slot.onComplete.Reset();
    slot.target.Reset();
    slot.name.clear();  // keeps its capacity for the next name
    slot.state = TweenState::Free;
    _free.push_back(index);
  }
  _active.resize(write);
}

bool TweenSystem::StillRunning(uint32_t index, uint32_t generation) const {
  const TweenSlot& slot = SlotAt(index);
  return slot.generation == generation && slot.state == TweenState::Active && slot.target;
}

template <class Call>
bool TweenSystem::Run(uint32_t index, uint32_t generation, const char* what, Call&& call) {
  TweenSlot& slot = SlotAt(index);
  try {
    call();
  } catch (const std::exception& error) {
    LogFailure(slot, what, error.what());
    if (slot.generation == generation) End(slot);
    return false;
  } catch (...) {
    LogFailure(slot, what, "unknown exception");
    if (slot.generation == generation) End(slot);
    return false;
  }
  if (StillRunning(index, generation)) return true;
  // A callback destroyed the target: the tween ends without another call.
  if (slot.generation == generation) End(slot);
  return false;
}

void TweenSystem::FrameStep(float dt) {
  {
    BusyScope busy(_busy);
    // Tweens made by the callbacks below start with the next frame.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
      const uint32_t index = _active[i];
      TweenSlot& slot = SlotAt(index);
      if (slot.state != TweenState::Active) continue;
      const GameObject* target = slot.target.get();
      if (target == nullptr) {
        End(slot);  // its object is gone: no callback
        continue;
      }
      Step(index, dt);
    }
  }
  if (_busy == 0 && _needsCompaction) Compact();
}

void TweenSystem::Step(uint32_t index, float dt) {
  TweenSlot& slot = SlotAt(index);
  const uint32_t generation = slot.generation;
  slot.elapsed += static_cast<double>(dt);

  if (!slot.started) {
    if (slot.elapsed + Time::epsilon < static_cast<double>(slot.delay)) return;
    slot.started = true;
    // A move starts from wherever the object is when its delay has passed.
    if (slot.kind == TweenKind::MoveWorld) slot.from = slot.target->transform()->position();
    if (slot.kind == TweenKind::MoveLocal) slot.from = slot.target->transform()->localPosition();
    if (slot.onStart && !Run(index, generation, "start", [&slot] { slot.onStart(); })) return;
  }

  const double running = slot.elapsed - static_cast<double>(slot.delay);
  const bool done = slot.time <= 0.0f || running + Time::epsilon >= static_cast<double>(slot.time);
  // The last value is the end value itself, not from + (to - from) * 1.
  const Vector3 value =
      done ? slot.to
           : slot.from + (slot.to - slot.from) *
                             Easing::Evaluate(slot.ease, static_cast<float>(running / static_cast<double>(slot.time)));
  if (slot.kind == TweenKind::MoveWorld) slot.target->transform()->position(value);
  if (slot.kind == TweenKind::MoveLocal) slot.target->transform()->localPosition(value);
  if (slot.onUpdate && !Run(index, generation, "update", [&slot, &value] { slot.onUpdate(value); })) return;

  if (done) Complete(slot);
}

void TweenSystem::Complete(TweenSlot& slot) {
  // Ended before its callback runs: inside it the tween no longer counts as
  // running, and it may start the next tween on the same object.
  slot.state = TweenState::Ended;
  ++slot.generation;
  _needsCompaction = true;
  if (!slot.onComplete) return;
  try {
    slot.onComplete();
  } catch (const std::exception& error) {
    LogFailure(slot, "complete", error.what());
  } catch (...) {
    LogFailure(slot, "complete", "unknown exception");
  }
}

}  // namespace engine
