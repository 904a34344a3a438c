/*
 * Reports only its kind: a plane has no dimensions to pass on.
 */
#include "engine/physics/PlaneCollider.h"

namespace engine {

detail::ColliderShape PlaneCollider::shape() const {
  detail::ColliderShape out;
  out.kind = detail::ColliderShape::Kind::Plane;
  return out;
}

}  // namespace engine
