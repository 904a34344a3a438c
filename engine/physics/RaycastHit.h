#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sphere cast hit first.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.0f};   // where the ray (or the swept sphere's surface) touched
  Vector3 normal{0.0f};  // the surface normal there, unit length
  float distance = 0.0f; // from the origin along the direction to the hit (the sphere's centre, for sphere casts)

  // The hit collider's rigidbody and transform (null without a hit).
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace engine
