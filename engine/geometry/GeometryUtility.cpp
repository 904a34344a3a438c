#include "engine/geometry/GeometryUtility.h"

#include <cmath>

namespace engine {
namespace {

Vector4 Row(const Matrix4x4& m, int index) {
  return Vector4(m[0][index], m[1][index], m[2][index], m[3][index]);
}

Plane ToPlane(const Vector4& coefficients) {
  const Vector3 normal(coefficients);
  const float length = glm::length(normal);
  if (length <= 1e-12f) return Plane(Vector3(0.0f), 0.0f);
  return Plane(normal / length, coefficients.w / length);
}

}  // namespace

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& viewProjection) {
  // A point is inside when -w <= x, y, z <= w for its clip coordinates, so
  // each side is the last row plus or minus one of the first three.
  const Vector4 x = Row(viewProjection, 0);
  const Vector4 y = Row(viewProjection, 1);
  const Vector4 z = Row(viewProjection, 2);
  const Vector4 w = Row(viewProjection, 3);
  return {ToPlane(w + x), ToPlane(w - x), ToPlane(w + y),
          ToPlane(w - y), ToPlane(w + z), ToPlane(w - z)};
}

bool GeometryUtility::TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
  for (const Plane& plane : planes) {
    // The box corner furthest along the normal decides: if even it is
    // behind the plane, the whole box is.
    const float reach = glm::dot(glm::abs(plane.normal), bounds.extents);
    if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
  }
  return true;
}

bool GeometryUtility::TestPlanesSphere(const FrustumPlanes& planes, const Vector3& center, float radius) {
  for (const Plane& plane : planes) {
    if (plane.GetDistanceToPoint(center) + radius < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
