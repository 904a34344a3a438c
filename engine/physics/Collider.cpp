#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

Collider& AsCollider(Behaviour& behaviour) { return static_cast<Collider&>(behaviour); }

const SystemHooks kColliderHooks{
    [](Behaviour& b) { PhysicsSystem::Instance().ColliderEnabled(AsCollider(b)); },
    [](Behaviour& b) { PhysicsSystem::Instance().ColliderDisabled(AsCollider(b)); },
    [](Behaviour& b) { PhysicsSystem::Instance().ColliderDestroyed(AsCollider(b)); },
};

}  // namespace

Collider::Collider() { SetSystemHooks(kColliderHooks); }

Collider::~Collider() {
  if (_record != nullptr) PhysicsSystem::Instance().ColliderDestroyed(*this);
}

void Collider::isTrigger(bool value) {
  if (_isTrigger == value) return;
  _isTrigger = value;
  PhysicsSystem::Instance().ColliderChanged(*this, true);
}

void Collider::ShapeChanged() { PhysicsSystem::Instance().ColliderChanged(*this, false); }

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
