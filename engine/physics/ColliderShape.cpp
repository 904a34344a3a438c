/*
 * Turns a collider's local geometry into scaled geometry, and that into a world-space box.
 * ScaleShape repairs bad lengths and applies the lossy scale; WorldBounds takes its result and
 * adds position and rotation. Mesh kinds are the exception: their scale travels in meshScale and
 * is applied to the mesh's own bounds at the end.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/geometry/Mesh.h"

namespace engine::detail {
namespace {

// A usable length: positive, finite and not below the minimum.
float Length(float value) { return std::isfinite(value) && value > kMinShapeLength ? value : kMinShapeLength; }

Vector3 Lengths(const Vector3& value) { return Vector3(Length(value.x), Length(value.y), Length(value.z)); }

// Keeps the sign (a mirrored mesh stays mirrored) but not a zero.
float ScaleFactor(float value) {
  // A NaN or infinite factor counts as 1, leaving that axis unscaled.
  if (!std::isfinite(value)) return 1.0f;
  return std::fabs(value) < kMinShapeLength ? (value < 0.0f ? -kMinShapeLength : kMinShapeLength) : value;
}

Matrix4x4 Placement(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // Applied right to left: a point is scaled, then rotated, then moved.
  return glm::scale(glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

}  // namespace

ScaledShape ScaleShape(const ColliderShape& shape, const Vector3& lossyScale) {
  const Vector3 scale(ScaleFactor(lossyScale.x), ScaleFactor(lossyScale.y), ScaleFactor(lossyScale.z));
  // Lengths use the scale's magnitude, the centre its sign too: a factor of -2 doubles a box and
  // takes a centre at 1 to -2.
  const Vector3 size = glm::abs(scale);
  ScaledShape out;
  out.kind = shape.kind;
  out.localCenter = std::isfinite(shape.center.x) && std::isfinite(shape.center.y) && std::isfinite(shape.center.z)
                        ? shape.center
                        : Vector3(0.0f);
  out.center = out.localCenter * scale;
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      // The largest axis keeps the sphere round: radius 0.5 at scale (1, 2, 3) becomes 1.5. The
      // outer Length also catches a product that is too small or overflows.
      out.radius = Length(Length(shape.radius) * std::max({size.x, size.y, size.z}));
      break;
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(shape.direction, 0, 2);
      out.direction = axis;
      // The modulo picks the two axes across the capsule: direction 1 gives 2 and 0.
      out.radius = Length(Length(shape.radius) * std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]));
      const float height = Length(shape.height) * size[axis];
      // Height 2 with radius 0.5 leaves 1 between the cap centres; the max stops a short capsule
      // from going negative.
      out.segment = std::max(0.0f, height - 2.0f * out.radius);
      break;
    }
    case ColliderShape::Kind::Box:
      // A negative size counts by its magnitude, and the minimum applies to the half lengths.
      out.halfExtents = Lengths(glm::abs(shape.size) * size * 0.5f);
      break;
    case ColliderShape::Kind::Mesh:
    case ColliderShape::Kind::ConvexMesh:
      // Mesh kinds sit at the object's origin, whatever centre was passed in.
      out.center = out.localCenter = Vector3(0.0f);
      out.meshScale = scale;
      out.mesh = shape.mesh;
      break;
    case ColliderShape::Kind::Plane:
      out.center = out.localCenter = Vector3(0.0f);
      break;
  }
  return out;
}

Bounds WorldBounds(const ScaledShape& shape, const Vector3& position, const Quaternion& rotation) {
  // The offset already carries the scale, so it is only turned and moved here.
  const Vector3 center = position + rotation * shape.center;
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      return Bounds(center, Vector3(2.0f * shape.radius));
    case ColliderShape::Kind::Capsule: {
      Vector3 axis(0.0f);
      axis[shape.direction] = 0.5f * shape.segment;
      const Vector3 end = rotation * axis;
      // The two caps mirror each other, so one end's absolute offset plus the radius bounds both.
      // Upright, segment 1 and radius 0.5 reach (0.5, 1, 0.5).
      const Vector3 reach = glm::abs(end) + Vector3(shape.radius);
      return Bounds::FromMinMax(center - reach, center + reach);
    }
    case ColliderShape::Kind::Box:
      return Bounds(Vector3(0.0f), shape.halfExtents * 2.0f).Transformed(Placement(center, rotation, Vector3(1.0f)));
    case ColliderShape::Kind::Mesh:
    case ColliderShape::Kind::ConvexMesh:
      if (shape.mesh == nullptr) return Bounds(center, Vector3(0.0f));
      return shape.mesh->bounds().Transformed(Placement(center, rotation, shape.meshScale));
    case ColliderShape::Kind::Plane:
      return Bounds(Vector3(0.0f), Vector3(2.0f * kPlaneHalfSize, 0.0f, 2.0f * kPlaneHalfSize))
          .Transformed(Placement(center, rotation, Vector3(1.0f)));
  }
  // Reached only by a kind outside the enum, since each case above returns.
  return Bounds(center, Vector3(0.0f));
}

}  // namespace engine::detail
