/*
 * Keeps a capsule's unscaled dimensions and hands them over through shape(), with ShapeChanged
 * called only when a value differs.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/core/Check.h"
#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::center(const Vector3& value) {
  if (_center == value) return;
  _center = value;
  ShapeChanged();
}

void CapsuleCollider::radius(float value) {
  if (_radius == value) return;
  _radius = value;
  ShapeChanged();
}

void CapsuleCollider::height(float value) {
  if (_height == value) return;
  _height = value;
  ShapeChanged();
}

void CapsuleCollider::direction(int value) {
  // Refused before the store, so _direction stays a valid axis index.
  if (!ORVIK_CHECK(value >= 0 && value <= 2, "CapsuleCollider " + name() + ": direction must be 0, 1 or 2 (got " +
                                                  std::to_string(value) + ")")) {
    return;
  }
  if (_direction == value) return;
  _direction = value;
  ShapeChanged();
}

detail::ColliderShape CapsuleCollider::shape() const {
  detail::ColliderShape out;
  out.kind = detail::ColliderShape::Kind::Capsule;
  out.center = _center;
  out.radius = _radius;
  out.height = _height;
  out.direction = _direction;
  return out;
}

}  // namespace engine
