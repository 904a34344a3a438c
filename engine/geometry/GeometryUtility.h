#pragma once

#include <array>

#include "engine/math/Math.h"
#include "engine/geometry/Bounds.h"
#include "engine/geometry/Plane.h"

namespace engine {

// The six planes of a view volume, normals pointing inwards, in the order
// left, right, bottom, top, near, far.
using FrustumPlanes = std::array<Plane, 6>;

class GeometryUtility {
 public:
  // Planes of the volume a projection * view matrix maps into the clip cube
  // (x, y, z in -w..w, the OpenGL convention used by Camera).
  static FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& viewProjection);

  // True when the box is inside or crosses every plane. Conservative: a box
  // just outside a corner of the volume may still count as inside, never
  // the other way round.
  static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
  // True when the ball is inside or crosses every plane (conservative the
  // same way).
  static bool TestPlanesSphere(const FrustumPlanes& planes, const Vector3& center, float radius);
};

}  // namespace engine
