#pragma once

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned box: a centre and the half-size along each axis.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  Bounds() = default;
  // Built from the centre and the full size, so extents = size / 2.
  Bounds(const Vector3& centerValue, const Vector3& sizeValue)
      : center(centerValue), extents(sizeValue * 0.5f) {}

  static Bounds FromMinMax(const Vector3& minValue, const Vector3& maxValue);

  Vector3 size() const { return extents * 2.0f; }
  void size(const Vector3& value) { extents = value * 0.5f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& minValue, const Vector3& maxValue);

  // Grows the box just enough to hold the point or the other box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  void Expand(float amount);

  // Points on the faces count as inside; boxes that only touch intersect.
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;

  // The smallest axis-aligned box holding this box carried through the
  // matrix (rotation, scale and translation).
  Bounds Transformed(const Matrix4x4& matrix) const;

  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
