/*
 * Box arithmetic that converts to min and max corners for growing and testing, then back to the
 * stored centre and half-sizes through SetMinMax.
 */
#include "engine/geometry/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& minValue, const Vector3& maxValue) {
  Bounds result;
  result.SetMinMax(minValue, maxValue);
  return result;
}

void Bounds::SetMinMax(const Vector3& minValue, const Vector3& maxValue) {
  // Set first because the centre is derived from it: corners 2 and 6 give extent 2, centre 4.
  // Swapped corners give negative extents.
  extents = (maxValue - minValue) * 0.5f;
  center = minValue + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
  // A default box is a point at the origin, so growing it keeps the origin inside.
  SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

// The amount is added to the full size: 2 moves each face out by 1.
void Bounds::Expand(float amount) { extents += Vector3(amount * 0.5f); }

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
         point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  const Vector3 otherLo = other.min();
  const Vector3 otherHi = other.max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
         lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
  // The new centre is the carried centre; each new half-size is the sum of
  // the absolute matrix entries times the old half-sizes.
  Bounds result;
  result.center = Vector3(matrix * Vector4(center, 1.0f));
  for (int row = 0; row < 3; ++row) {
    float half = 0.0f;
    for (int column = 0; column < 3; ++column) {
      // Indexed column first, as glm stores matrices. Without abs, a quarter turn about z would
      // make half-sizes (2, 1) negative on one axis instead of (1, 2).
      half += std::abs(matrix[column][row]) * extents[column];
    }
    result.extents[row] = half;
  }
  return result;
}

}  // namespace engine
