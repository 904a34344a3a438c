#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An endless flat plane through the object's origin, facing along its up
// axis (the sea surface): things above it land on it, rays hit it from
// either side. Its bounds are a flat square of 2 x 10^5 units.
class PlaneCollider : public Collider {
 public:
  detail::ColliderShape shape() const override;
};

}  // namespace engine
