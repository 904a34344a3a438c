#pragma once

#include "engine/math/Math.h"

namespace engine {

// A half-line from an origin along a unit direction.
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  // The direction is normalised; a zero direction stays zero.
  Ray(const Vector3& originValue, const Vector3& directionValue)
      : origin(originValue),
        direction(glm::dot(directionValue, directionValue) > 0.0f ? glm::normalize(directionValue)
                                                                  : Vector3(0.0f)) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
