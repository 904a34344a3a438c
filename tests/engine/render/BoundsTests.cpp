#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/geometry/Bounds.h"
#include "engine/geometry/GeometryUtility.h"

namespace engine {
namespace {

TEST(Bounds, EncapsulateContainsAndIntersect) {
  Bounds box(Vector3(0), Vector3(2));
  EXPECT_EQ(box.min(), Vector3(-1));
  EXPECT_EQ(box.max(), Vector3(1));

  box.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(box.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(box.max(), Vector3(3, 1, 1));
  EXPECT_TRUE(box.Contains(Vector3(3, 1, -1)));  // on a corner
  EXPECT_FALSE(box.Contains(Vector3(3.01f, 0, 0)));

  box.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(1)));
  EXPECT_EQ(box.max().y, 5.5f);

  const Bounds touching = Bounds::FromMinMax(Vector3(3, 0, 0), Vector3(4, 1, 1));
  const Bounds apart = Bounds::FromMinMax(Vector3(3.1f, 0, 0), Vector3(4, 1, 1));
  EXPECT_TRUE(box.Intersects(touching));
  EXPECT_FALSE(box.Intersects(apart));
}

TEST(Bounds, TransformedHoldsTheRotatedAndScaledBox) {
  const Bounds unit(Vector3(1, 0, 0), Vector3(2, 2, 2));
  Matrix4x4 m = glm::translate(Matrix4x4(1.0f), Vector3(10, 0, 0));
  m = glm::rotate(m, glm::radians(45.0f), Vector3(0, 1, 0));
  m = glm::scale(m, Vector3(2, 1, 1));
  const Bounds world = unit.Transformed(m);

  // Every corner of the carried box lies inside the result, and the result
  // is tight: some corner reaches each face.
  Vector3 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner(i & 1 ? 2 : 0, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const Vector3 p(m * Vector4(corner, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(world.min()[axis], lo[axis], 1e-5f);
    EXPECT_NEAR(world.max()[axis], hi[axis], 1e-5f);
  }
}

TEST(GeometryUtility, BoxesAgainstAPerspectiveVolume) {
  // Looking along +z from the origin, 90 degrees vertical, square, 1..100.
  const Matrix4x4 projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
  const FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(projection);
  for (const Plane& plane : planes) EXPECT_NEAR(glm::length(plane.normal), 1.0f, 1e-5f);

  struct Case {
    const char* label;
    Vector3 center;
    float size;
    bool inside;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 10}, 1, true},
      {"behind", {0, 0, -10}, 1, false},
      {"left of the edge", {-12, 0, 10}, 1, false},
      {"crossing the right edge", {10.4f, 0, 10}, 1, true},
      {"above", {0, 12, 10}, 1, false},
      {"below", {0, -12, 10}, 1, false},
      {"beyond far", {0, 0, 101}, 1, false},
      {"across far", {0, 0, 100}, 1, true},
      {"closer than near", {0, 0, 0.2f}, 0.2f, false},
      {"around the eye", {0, 0, 0}, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.center, Vector3(c.size))), c.inside);
    // The ball that holds the box is just as inside or outside here.
    EXPECT_EQ(GeometryUtility::TestPlanesSphere(planes, c.center, 0.5f * c.size * std::sqrt(3.0f)), c.inside);
  }
  // Its own radius decides, not the box's: a small ball by the edge is out.
  EXPECT_FALSE(GeometryUtility::TestPlanesSphere(planes, Vector3(10.6f, 0.0f, 10.0f), 0.1f));
  EXPECT_TRUE(GeometryUtility::TestPlanesSphere(planes, Vector3(10.6f, 0.0f, 10.0f), 0.5f));
}

}  // namespace
}  // namespace engine
