#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along one of the object's axes (`direction`:
// 0 x, 1 y, 2 z). `height` is the length from end to end, caps included;
// a height below twice the radius makes a sphere. The radius scales with
// the larger of the two other axes of the object's scale, the height with
// the capsule's own axis.
class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return _center; }
  void center(const Vector3& value);
  float radius() const { return _radius; }
  void radius(float value);
  float height() const { return _height; }
  void height(float value);
  int direction() const { return _direction; }
  // 0, 1 or 2; other values are refused with an error line.
  void direction(int value);

  detail::ColliderShape shape() const override;

 private:
  Vector3 _center{0.0f};
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
