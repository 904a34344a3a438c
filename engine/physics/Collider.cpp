/*
 * Connects a collider to the physics system: hooks announce enabling, disabling and destruction,
 * and setters announce changes. bounds() works from shape() and the current Transform, without
 * asking the simulation.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

Collider& AsCollider(Behaviour& behaviour) { return static_cast<Collider&>(behaviour); }

// Enabling looks the system up with Of, disabling and destroying with Existing; a null answer
// skips the call.
const SystemHooks kColliderHooks{
    [](Behaviour& b) {
      if (PhysicsSystem* physics = PhysicsSystem::Of(b)) physics->ColliderEnabled(AsCollider(b));
    },
    [](Behaviour& b) {
      if (PhysicsSystem* physics = PhysicsSystem::Existing(b)) physics->ColliderDisabled(AsCollider(b));
    },
    [](Behaviour& b) {
      if (PhysicsSystem* physics = PhysicsSystem::Existing(b)) physics->ColliderDestroyed(AsCollider(b));
    },
};

}  // namespace

Collider::Collider() { SetSystemHooks(kColliderHooks); }

Collider::~Collider() {
  // Without a record the simulation holds nothing for this collider, so there is nothing to
  // withdraw.
  if (_record == nullptr) return;
  if (PhysicsSystem* physics = PhysicsSystem::Existing(*this)) physics->ColliderDestroyed(*this);
}

void Collider::isTrigger(bool value) {
  if (_isTrigger == value) return;
  _isTrigger = value;
  if (PhysicsSystem* physics = PhysicsSystem::Existing(*this)) physics->ColliderChanged(*this, true);
}

void Collider::ShapeChanged() {
  if (PhysicsSystem* physics = PhysicsSystem::Existing(*this)) physics->ColliderChanged(*this, false);
}

// Climbs from the collider's own object towards the root, so the nearest body wins; a disabled or
// inactive one is passed over and the search goes on above it.
Rigidbody* Collider::attachedRigidbody() const {
  for (Transform* t = transform(); t != nullptr; t = t->parent()) {
    Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
    if (body != nullptr && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  if (!isActiveAndEnabled()) return Bounds();
  const Transform* t = transform();
  return detail::WorldBounds(detail::ScaleShape(shape(), t->lossyScale()), t->position(), t->rotation());
}

}  // namespace engine
