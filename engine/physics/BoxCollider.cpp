/*
 * Keeps a box's unscaled centre and size; a setter given an equal value returns early, so
 * ShapeChanged reports only real changes to shape().
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::center(const Vector3& value) {
  if (_center == value) return;
  _center = value;
  ShapeChanged();
}

void BoxCollider::size(const Vector3& value) {
  if (_size == value) return;
  _size = value;
  ShapeChanged();
}

detail::ColliderShape BoxCollider::shape() const {
  detail::ColliderShape out;
  out.kind = detail::ColliderShape::Kind::Box;
  out.center = _center;
  out.size = _size;
  return out;
}

}  // namespace engine
