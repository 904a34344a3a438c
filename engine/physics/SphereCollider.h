#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; its radius grows with the largest axis of the
// object's scale.
class SphereCollider : public Collider {
 public:
  Vector3 center() const { return _center; }
  void center(const Vector3& value);
  float radius() const { return _radius; }
  void radius(float value);

  detail::ColliderShape shape() const override;

 private:
  Vector3 _center{0.0f};
  float _radius = 0.5f;
};

}  // namespace engine
