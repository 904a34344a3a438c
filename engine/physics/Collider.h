#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/ColliderShape.h"
#include "engine/geometry/Bounds.h"

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderRecord;
}  // namespace detail

// Base of the collider shapes. While active and enabled a collider is part
// of the physics world, placed by its Transform (position, rotation and
// lossy scale):
// - with a Rigidbody on its object or an ancestor (the nearest active and
//   enabled one) it moves with that body, as part of its compound shape;
//   a re-parented collider changes body at the next step;
// - without one it is static; moving its Transform moves it at the next
//   physics step (Physics::SyncTransforms does it at once).
// A trigger has no contact response: overlapping it calls OnTriggerEnter
// and OnTriggerExit instead of OnCollisionEnter. Disabling, deactivating or
// destroying a collider drops its contacts with no further callback.
class Collider : public Behaviour {
 public:
  bool isTrigger() const { return _isTrigger; }
  void isTrigger(bool value);

  // The rigidbody it moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  // The world-space box around the collider; an empty box at the origin
  // while it is not active and enabled.
  Bounds bounds() const;

  // The geometry the physics system builds for it.
  virtual detail::ColliderShape shape() const = 0;

  ~Collider() override;

 protected:
  Collider();
  // Subclasses call this when a setter changed their geometry.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;

  bool _isTrigger = false;
  detail::ColliderRecord* _record = nullptr;  // the simulation's side, while it exists
};

}  // namespace engine
