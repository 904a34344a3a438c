/*
 * Reports sphere edits through ShapeChanged and describes the sphere unscaled; the physics system
 * applies the object's scale when building.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::center(const Vector3& value) {
  if (_center == value) return;
  _center = value;
  ShapeChanged();
}

void SphereCollider::radius(float value) {
  if (_radius == value) return;
  // Stored first, so shape() already gives the new radius when ShapeChanged runs.
  _radius = value;
  ShapeChanged();
}

detail::ColliderShape SphereCollider::shape() const {
  detail::ColliderShape out;
  out.kind = detail::ColliderShape::Kind::Sphere;
  out.center = _center;
  out.radius = _radius;
  return out;
}

}  // namespace engine
