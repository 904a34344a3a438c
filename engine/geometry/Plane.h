#pragma once

#include "engine/math/Math.h"

namespace engine {

// The plane of points p with dot(normal, p) + distance == 0. Points on the
// side the normal points to have a positive signed distance.
struct Plane {
  Vector3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  Plane() = default;
  Plane(const Vector3& normalValue, float distanceValue)
      : normal(normalValue), distance(distanceValue) {}
  // The plane through the point with that (unit) normal.
  Plane(const Vector3& normalValue, const Vector3& point)
      : normal(normalValue), distance(-glm::dot(normalValue, point)) {}

  float GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }
  bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
};

}  // namespace engine
