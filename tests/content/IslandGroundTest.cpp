/*
 * Checks the ground and collider meshes of the shipped islands, and the triangulation of concave
 * outlines, against the shapes they are built from. The first test rebuilds the rim from mesh
 * vertices alone through RimChainFromMesh and compares it with WorldRim; the later island tests
 * start from the rim and measure distances and areas. Mesh vertices are relative to the island's
 * node, so island.center is added before they are compared with world points. The outline test
 * needs no island and works on polygons written out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ContentChecks.h"
#include "content/models/IslandShape.h"
#include "content/models/WorldMeshes.h"
#include "engine/math/Mathf.h"

namespace Orvik::Models {
namespace {

using engine::Vector3;
using namespace Checks;

// What an island reads from its ground mesh at start-up: every vertex in
// world space, those strictly above the sea once each, chained nearest
// neighbour first.
std::vector<Vector3> RimChainFromMesh(const engine::Mesh& mesh, const Vector3& nodePosition) {
  std::vector<Vector3> kept;
  for (const Vector3& vertex : mesh.vertices()) {
    const Vector3 world = vertex + nodePosition;
    // A corner shared by several triangles occurs in the mesh several times. Left in, the copies
    // would be each other's nearest neighbours at distance zero and the chain would come out
    // longer than the rim.
    if (world.y > 0.0f && std::find(kept.begin(), kept.end(), world) == kept.end()) kept.push_back(world);
  }
  std::vector<Vector3> chain;
  if (kept.empty()) return chain;
  chain.push_back(kept.front());
  kept.erase(kept.begin());
  while (!kept.empty()) {
    size_t best = 0;
    for (size_t i = 1; i < kept.size(); ++i) {
      // Squared distances sort like distances, and the strict comparison keeps the earliest of
      // equally near points.
      if (engine::SqrMagnitude(kept[i] - chain.back()) < engine::SqrMagnitude(kept[best] - chain.back())) best = i;
    }
    chain.push_back(kept[best]);
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return chain;
}

// Radians in the ground plane, 0 towards +z and growing towards +x, so a point straight along +x
// gives pi/2. Height plays no part.
float AngleAround(const Vector3& center, const Vector3& p) { return std::atan2(p.x - center.x, p.z - center.z); }

class IslandGroundTest : public ::testing::Test {
 protected:
  const Archipelago archipelago = ShippedArchipelago();
};

TEST_F(IslandGroundTest, OnlyTheRimRisesAboveTheSeaAndItChainsRoundAStarShapedOutline) {
  // Without an island the loop would pass having checked nothing.
  ASSERT_FALSE(archipelago.islands.empty());
  for (const IslandLayout& island : archipelago.islands) {
    SCOPED_TRACE(island.name);
    const std::vector<Vector3> rim = WorldRim(island);
    for (const auto& mesh : {BuildIslandGroundMesh(island), BuildIslandColliderMesh(island)}) {
      const std::vector<Vector3> chain = RimChainFromMesh(*mesh, island.center);
      ASSERT_EQ(chain.size(), rim.size()) << mesh->name;
      ASSERT_GE(chain.size(), static_cast<size_t>(IslandShape::minRimPoints));
      ASSERT_LE(chain.size(), static_cast<size_t>(IslandShape::maxRimPoints));

      // The chain walks round the centre one way, each step one outline
      // neighbour on, and closes after one full turn.
      const Vector3 center = island.WorldPoint(island.centerPoint);
      // The sum is signed, so a chain that doubles back loses part of its turn and misses 360.
      float turned = 0.0f;
      for (size_t i = 0; i < chain.size(); ++i) {
        const Vector3& from = chain[i];
        const Vector3& to = chain[(i + 1) % chain.size()];
        ASSERT_NE(std::find(rim.begin(), rim.end(), from), rim.end()) << "a vertex above 0 off the rim";
        // The shortest signed difference matters where the angle jumps: from 170 to -170 degrees
        // is a step of 20, not -340. Plain differences round a closed chain would add up to 0.
        const float step = engine::Mathf::DeltaAngle(AngleAround(center, from) * engine::Mathf::Rad2Deg,
                                                     AngleAround(center, to) * engine::Mathf::Rad2Deg);
        // Rim points stand at equal angles round the centre: with 24 of them a step is 15 degrees,
        // give or take 0.5. The sign is dropped because the chain may run either way.
        EXPECT_NEAR(std::fabs(step), 360.0f / static_cast<float>(rim.size()), 0.5f) << "step " << i;
        turned += step;
      }
      EXPECT_NEAR(std::fabs(turned), 360.0f, 0.1f);
    }
  }
}

TEST_F(IslandGroundTest, FollowPointsTwoFourAndFiveUnitsInStayOnLand) {
  for (const IslandLayout& island : archipelago.islands) {
    SCOPED_TRACE(island.name);
    const std::vector<Vector3> rim = WorldRim(island);
    const Vector3 center = island.WorldPoint(island.centerPoint);
    for (float inset : {2.0f, 4.0f, 5.0f}) {
      for (const Vector3& p : rim) {
        // Moves the rim point straight towards the centre: one 10 units out ends 6 units out at an
        // inset of 4.
        const Vector3 point = p - engine::Normalized(p - center) * inset;
        EXPECT_TRUE(InsidePolygon(rim, point)) << "inset " << inset;
        EXPECT_GT(OutlineDistance(rim, point), 0.5f) << "inset " << inset;
      }
    }
  }
}

TEST_F(IslandGroundTest, TheTopIsFlatFacesUpAndCoversTheOutlineOnce) {
  for (const IslandLayout& island : archipelago.islands) {
    SCOPED_TRACE(island.name);
    const auto mesh = BuildIslandGroundMesh(island);
    ExpectFlatShaded(*mesh);
    float topArea = 0.0f;
    for (int t = 0; t < mesh->triangleCount(); ++t) {
      const auto& v = mesh->vertices();
      // The corners of triangle t are read as vertices 3t to 3t + 2, without an index list.
      const size_t i = static_cast<size_t>(t) * 3;
      EXPECT_LE(v[i].y, island.topHeight);
      EXPECT_GT(FaceNormal(*mesh, t).y, 0.0f) << "triangle " << t << " faces down";
      // The comparison is exact, so a triangle counts as top when its three corners hold topHeight
      // itself; a skirt triangle has a lower corner and is left out.
      if (v[i].y == island.topHeight && v[i + 1].y == island.topHeight && v[i + 2].y == island.topHeight) {
        topArea += 0.5f * engine::Magnitude(engine::Cross(v[i + 1] - v[i], v[i + 2] - v[i]));
      }
    }
    // A gap in the top makes the sum too small and an overlap makes it too large. The tolerance is
    // relative: an area of 500 may be off by 0.5.
    EXPECT_NEAR(topArea, PolygonArea(IslandShape::Rim(island)), 1e-3f * topArea);
    // The skirt reaches below the beach, so the sea hides the island's foot.
    EXPECT_LE(mesh->bounds().min().y, -IslandShape::skirtDepth + 1e-4f);
  }
}

TEST(TriangulateOutlineTest, CoversConcaveOutlinesExactly) {
  // A five-pointed star (a fan from any corner leaves it) and a notched box.
  std::vector<Vector3> star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, alternate between the outer radius 3 and the inner radius
    // 1.2.
    const float angle = 2.0f * engine::Mathf::PI * static_cast<float>(i) / 10.0f;
    const float radius = i % 2 == 0 ? 3.0f : 1.2f;
    star.emplace_back(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
  }
  // A 4 by 4 box with a wedge 1 wide and 3 deep cut into the z = 4 side, so its area is 16 - 1.5 =
  // 14.5.
  const std::vector<Vector3> notch = {Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 0, 4), Vector3(2.5f, 0, 4),
                                      Vector3(2, 0, 1), Vector3(1.5f, 0, 4), Vector3(0, 0, 4)};
  // The notched box also runs backwards, so both winding orders are covered.
  for (const auto& polygon : {star, notch, std::vector<Vector3>(notch.rbegin(), notch.rend())}) {
    const std::vector<int> triangles = TriangulateOutline(polygon);
    // A simple polygon of n corners splits into n - 2 triangles: 8 for the star, 5 for the notched
    // box.
    ASSERT_EQ(triangles.size(), (polygon.size() - 2) * 3);
    float area = 0.0f;
    for (size_t t = 0; t < triangles.size(); t += 3) {
      const Vector3& a = polygon[static_cast<size_t>(triangles[t])];
      const Vector3& b = polygon[static_cast<size_t>(triangles[t + 1])];
      const Vector3& c = polygon[static_cast<size_t>(triangles[t + 2])];
      area += 0.5f * engine::Magnitude(engine::Cross(b - a, c - a));
      EXPECT_TRUE(InsidePolygon(polygon, (a + b + c) / 3.0f)) << "a triangle outside the outline";
    }
    EXPECT_NEAR(area, PolygonArea(polygon), 1e-4f);
  }
}

}  // namespace
}  // namespace Orvik::Models
