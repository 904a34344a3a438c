#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/geometry/Bounds.h"

namespace engine {

class Mesh;

namespace detail {

// A collider's geometry in its own object's space, before the object's
// scale: what a collider class tells the physics system to build.
struct ColliderShape {
  enum class Kind : int32_t { Sphere = 0, Capsule = 1, Box = 2, Mesh = 3, ConvexMesh = 4, Plane = 5 };

  Kind kind = Kind::Sphere;
  Vector3 center{0.0f};
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule, end to end
  int direction = 1;     // capsule axis: 0 x, 1 y, 2 z
  Vector3 size{1.0f};    // box
  const Mesh* mesh = nullptr;  // mesh kinds; null builds nothing
};

// The geometry with the object's lossy scale applied, as the simulation
// builds it. Lengths are clamped to a small positive minimum, so a zero or
// bad size makes a tiny shape rather than a broken one.
struct ScaledShape {
  ColliderShape::Kind kind = ColliderShape::Kind::Sphere;
  Vector3 center{0.0f};       // offset from the object's origin, in its rotated axes
  Vector3 localCenter{0.0f};  // the same before the scale (a bad centre reads zero)
  float radius = 0.5f;        // sphere and capsule
  float segment = 1.0f;       // capsule: distance between the two cap centres
  int direction = 1;
  Vector3 halfExtents{0.5f};  // box
  Vector3 meshScale{1.0f};    // mesh kinds
  const Mesh* mesh = nullptr;

  // Mesh and plane shapes cannot be parts of a moving compound.
  bool concave() const { return kind == ColliderShape::Kind::Mesh || kind == ColliderShape::Kind::Plane; }
};

constexpr float kMinShapeLength = 1e-4f;

ScaledShape ScaleShape(const ColliderShape& shape, const Vector3& lossyScale);

// The world box around the scaled shape placed at the object's position and
// rotation. A plane reports a flat box of kPlaneHalfSize around its origin.
Bounds WorldBounds(const ScaledShape& shape, const Vector3& position, const Quaternion& rotation);

constexpr float kPlaneHalfSize = 1.0e5f;

}  // namespace detail
}  // namespace engine
