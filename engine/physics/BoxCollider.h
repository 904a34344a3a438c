#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full lengths along the object's axes) around `center`.
class BoxCollider : public Collider {
 public:
  Vector3 center() const { return _center; }
  void center(const Vector3& value);
  Vector3 size() const { return _size; }
  void size(const Vector3& value);

  detail::ColliderShape shape() const override;

 private:
  Vector3 _center{0.0f};
  Vector3 _size{1.0f};
};

}  // namespace engine
