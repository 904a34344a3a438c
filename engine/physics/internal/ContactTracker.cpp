#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {
namespace {

uint64_t PairKey(int low, int high) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(low)) << 32) | static_cast<uint32_t>(high);
}

// Room for the pairs and callbacks of a busy battle step, taken once, so
// that the first crowded steps of a battle do not allocate.
constexpr size_t kReservedPairs = 256;

}  // namespace

ContactTracker::ContactTracker() {
  _previous.reserve(kReservedPairs);
  _current.reserve(kReservedPairs);
  _reported.reserve(kReservedPairs);
  _events.reserve(kReservedPairs);
}

void ContactTracker::Touching(Collider* a, int idA, bool triggerA, Collider* b, int idB, bool triggerB) {
  if (a == nullptr || b == nullptr || a == b) return;
  const bool trigger = triggerA || triggerB;
  if (idB < idA) {
    _current.push_back(Pair{PairKey(idB, idA), b, a, trigger});
  } else {
    _current.push_back(Pair{PairKey(idA, idB), a, b, trigger});
  }
}

void ContactTracker::Queue(Kind kind, const Pair& pair) { _events.push_back(Event{kind, pair.low, pair.high, false}); }

void ContactTracker::EndStep() {
  const bool same = _current.size() == _reported.size() &&
                    std::equal(_current.begin(), _current.end(), _reported.begin(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key && x.trigger == y.trigger; });
  if (same) return;
  _reported.assign(_current.begin(), _current.end());

  std::sort(_current.begin(), _current.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  _current.erase(std::unique(_current.begin(), _current.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 _current.end());

  // Both lists are sorted by key: one merge finds what began and what ended.
  size_t i = 0;
  size_t j = 0;
  while (i < _current.size() || j < _previous.size()) {
    if (j == _previous.size() || (i < _current.size() && _current[i].key < _previous[j].key)) {
      Queue(_current[i].trigger ? Kind::TriggerEnter : Kind::CollisionEnter, _current[i]);
      ++i;
    } else if (i == _current.size() || _previous[j].key < _current[i].key) {
      if (_previous[j].trigger) Queue(Kind::TriggerExit, _previous[j]);
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  // The two lists trade places each step: both keep the larger room, so
  // neither grows again to a size the other already reached.
  if (_previous.capacity() < _current.capacity()) _previous.reserve(_current.capacity());
  _previous.swap(_current);
}

void ContactTracker::Deliver() {
  _delivering = true;
  // Callbacks may drop events (by disabling colliders) but never add any.
  for (size_t i = 0; i < _events.size(); ++i) {
    const Event& event = _events[i];
    if (event.dropped) continue;
    if (!Send(event, event.low, event.high)) continue;
    Send(event, event.high, event.low);
  }
  _events.clear();
  _delivering = false;
}

bool ContactTracker::Send(const Event& event, Collider* self, Collider* other) {
  GameObject* own = self->gameObject();
  if (!SendToObject(event, own, other)) return false;
  Rigidbody* body = self->attachedRigidbody();
  if (body != nullptr && body->gameObject() != own) return SendToObject(event, body->gameObject(), other);
  return true;
}

bool ContactTracker::SendToObject(const Event& event, GameObject* object, Collider* other) {
  // The component list is read afresh each time: a callback may add or
  // remove components. Destroying this object would disable the collider
  // first, which drops the event, so `object` is valid while it is not.
  for (size_t k = 0; k < object->components().size(); ++k) {
    auto* behaviour = dynamic_cast<Behaviour*>(object->components()[k]);
    if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) continue;
    // The Send calls log a callback that throws and return normally.
    switch (event.kind) {
      case Kind::CollisionEnter:
        behaviour->SendCollisionEnter(other);
        break;
      case Kind::TriggerEnter:
        behaviour->SendTriggerEnter(other);
        break;
      case Kind::TriggerExit:
        behaviour->SendTriggerExit(other);
        break;
    }
    if (event.dropped) return false;
  }
  return true;
}

void ContactTracker::Forget(const Collider* collider) {
  _reported.clear();
  std::erase_if(_previous, [collider](const Pair& p) { return p.low == collider || p.high == collider; });
  for (Event& event : _events) {
    if (event.low == collider || event.high == collider) event.dropped = true;
  }
}

void ContactTracker::Clear() {
  _previous.clear();
  _reported.clear();
  _current.clear();
  for (Event& event : _events) event.dropped = true;
  if (!_delivering) _events.clear();
}

}  // namespace engine::detail
