/*
 * Tests rays, sphere casts and collider bounds against boxes, spheres, capsules, planes and
 * meshes. Layer masks select what a cast may hit, and expected points and distances follow from
 * the shapes' sizes. A second theme is timing: new or disabled colliders show up in the next
 * query, while a moved collider that the world already knows stays at its old place until
 * SyncTransforms or a step. The cast fixture therefore runs no step, and tests that need one call
 * it themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/geometry/Mesh.h"
#include "PhysicsTestScene.h"

namespace engine::testing {
namespace {

using QueryTest = PhysicsTest;

// Layer numbers, not masks: casts take 1 << layer, and several layers are joined with a bitwise
// or.
constexpr int kIsland = 6;
constexpr int kSea = 8;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An island ground box (top at y = 1) at the origin and a sea sphere
// (radius 1) at z = 5, made this frame: no step has run.
class CastTest : public QueryTest {
 protected:
  CastTest() {
    GameObject* island = Make("island", Vector3(0.0f));
    island->layer(kIsland);
    ground = island->AddComponent<BoxCollider>();
    ground->size(Vector3(2.0f));
    GameObject* sea = Make("sea", Vector3(0.0f, 0.0f, 5.0f));
    sea->layer(kSea);
    water = sea->AddComponent<SphereCollider>();
    water->radius(1.0f);
  }
  BoxCollider* ground = nullptr;
  SphereCollider* water = nullptr;
};

TEST_F(CastTest, RaysRespectMasksBeforeAnyStep) {
  const Vector3 down(0.0f, -1.0f, 0.0f);
  // A null expected collider stands for a miss, so one field gives both the return value and the
  // collider to compare.
  struct Case {
    const char* label;
    Vector3 origin;
    int mask;
    Collider* expected;
  };
  const Case cases[] = {
      {"island under an island mask", {0, 10, 0}, 1 << kIsland, ground},
      {"island under both", {0, 10, 0}, (1 << kIsland) | (1 << kSea), ground},
      {"island under the default mask", {0, 10, 0}, Physics::DefaultRaycastLayers, ground},
      {"island under a sea mask", {0, 10, 0}, 1 << kSea, nullptr},
      {"sea under a sea mask", {0, 10, 5}, 1 << kSea, water},
      {"sea under an island mask", {0, 10, 5}, 1 << kIsland, nullptr},
      {"nothing below", {10, 10, 10}, Physics::AllLayers, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Declared inside the loop so that a miss is compared with a fresh, null collider and not with
    // the hit of the previous case.
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(c.origin, down, hit, 100.0f, c.mask), c.expected != nullptr);
    EXPECT_EQ(hit.collider, c.expected);
    // The overload without a hit result has to agree with the one above.
    EXPECT_EQ(Physics::Raycast(c.origin, down, 100.0f, c.mask), c.expected != nullptr);
  }

  RaycastHit hit;
  // Off centre on purpose, so the x of the hit point is checked as well. From y = 10 to the top at
  // 1 gives the distance of 9.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 10.0f, 0.0f), down, hit, 100.0f, 1 << kIsland));
  ExpectNear(hit.point, Vector3(0.5f, 1.0f, 0.0f));
  ExpectNear(hit.normal, Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  EXPECT_EQ(hit.transform(), ground->transform());
  EXPECT_EQ(hit.rigidbody(), nullptr);
  // The surface is 9 away, so a length of 8.9 ends just above it.
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), down, 8.9f, 1 << kIsland));  // too short
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f), 100.0f));     // no direction
}

TEST_F(CastTest, SphereCastsRespectMasksBeforeAnyStep) {
  const Vector3 down(0.0f, -1.0f, 0.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(Vector3(0.0f, 10.0f, 0.0f), 0.2f, down, hit, 10.0f, 1 << kIsland));
  EXPECT_EQ(hit.collider, ground);
  // The distance is the path of the centre: 10 - 1 - 0.2 = 8.8. The hit point lies on the surface
  // itself, at y = 1.
  EXPECT_NEAR(hit.distance, 8.8f, 0.02f);  // the sphere's centre stops 0.2 above the top
  EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
  ExpectNear(hit.normal, Vector3(0.0f, 1.0f, 0.0f), 0.02f);

  EXPECT_FALSE(Physics::SphereCast(Vector3(0.0f, 10.0f, 0.0f), 0.2f, down, hit, 10.0f, 1 << kSea));
  ASSERT_TRUE(Physics::SphereCast(Vector3(0.0f, 10.0f, 5.0f), 0.2f, down, hit, 10.0f, 1 << kSea));
  EXPECT_EQ(hit.collider, water);
  // A sphere grazing the island's edge from beside it still hits.
  EXPECT_TRUE(Physics::SphereCast(Vector3(1.1f, 10.0f, 0.0f), 0.2f, down, hit, 10.0f, 1 << kIsland));
  // The box ends at x = 1, so a thin ray at 1.1 passes it, while the sphere of radius 0.2 reaches
  // in to 0.9.
  EXPECT_FALSE(Physics::Raycast(Vector3(1.1f, 10.0f, 0.0f), down, hit, 10.0f, 1 << kIsland));
}

TEST_F(CastTest, AColliderIsPlacedWhereItIsWhenFirstNeededAndMovesAtTheNextStep) {
  const Vector3 down(0.0f, -1.0f, 0.0f);
  // The world places a collider when a query first needs it, so a move made before that is seen
  // without any sync.
  ground->transform()->position(Vector3(30.0f, 0.0f, 0.0f));  // before any query: found there
  EXPECT_TRUE(Physics::Raycast(Vector3(30.0f, 10.0f, 0.0f), down, 100.0f, 1 << kIsland));
  ground->transform()->position(Vector3(0.0f));
  // Brings the known position back to the origin, so the next move starts from a place the world
  // has recorded.
  Physics::SyncTransforms();

  ground->transform()->position(Vector3(20.0f, 0.0f, 0.0f));
  // The transform is at x = 20 already, but the query still finds the box where the last sync left
  // it.
  EXPECT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), down, 100.0f, 1 << kIsland));  // not seen yet
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), down, 100.0f, 1 << kIsland));
  EXPECT_TRUE(Physics::Raycast(Vector3(20.0f, 10.0f, 0.0f), down, 100.0f, 1 << kIsland));

  ground->transform()->position(Vector3(-20.0f, 0.0f, 0.0f));
  // A step picks up moved transforms too, without an explicit sync.
  Step();
  EXPECT_TRUE(Physics::Raycast(Vector3(-20.0f, 10.0f, 0.0f), down, 100.0f, 1 << kIsland));
  ground->enabled(false);
  // Unlike a move, disabling needs neither a step nor a sync to be seen.
  EXPECT_FALSE(Physics::Raycast(Vector3(-20.0f, 10.0f, 0.0f), down, 100.0f, 1 << kIsland));
}

TEST_F(CastTest, ARaySeesCollidersThatComeGoOrChangeToItsLayers) {
  const Vector3 down(0.0f, -1.0f, 0.0f);
  const int islands = 1 << kIsland;
  RaycastHit hit;
  // This query comes first so that the second island is added to a layer set that has already been
  // searched; it must still be found.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), down, hit, 100.0f, islands));

  GameObject* second = Make("second island", Vector3(10.0f, 0.0f, 0.0f));
  second->layer(kIsland);
  auto* secondGround = second->AddComponent<BoxCollider>();
  ASSERT_TRUE(Physics::Raycast(Vector3(10.0f, 10.0f, 0.0f), down, hit, 100.0f, islands));
  EXPECT_EQ(hit.collider, secondGround);

  water->gameObject()->layer(kIsland);  // seen by the world at the next step
  Step();
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 5.0f), down, hit, 100.0f, islands));
  EXPECT_EQ(hit.collider, water);
  // Moving back checks the other direction: the sphere must leave the island results and be found
  // under the sea mask again.
  water->gameObject()->layer(kSea);
  Step();
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 10.0f, 5.0f), down, 100.0f, islands));
  EXPECT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 5.0f), down, 100.0f, 1 << kSea));

  secondGround->enabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(10.0f, 10.0f, 0.0f), down, 100.0f, islands));
  // Disabling one island must not hide the other one on the same layer.
  EXPECT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), down, 100.0f, islands));
}

TEST_F(CastTest, ARayAmongManyCollidersOfItsLayersHitsTheNearest) {
  // A row of 40 unit cubes on the island layer along +x, each 3 apart.
  std::vector<BoxCollider*> row;
  for (int i = 0; i < 40; ++i) {
    // Centres are at 20 + 3i, so cube 39 is at 137 and cube 20 at 80.
    GameObject* cube = Make("cube", Vector3(20.0f + 3.0f * static_cast<float>(i), 0.5f, 0.0f));
    cube->layer(kIsland);
    row.push_back(cube->AddComponent<BoxCollider>());
  }
  const Vector3 from(200.0f, 0.5f, 0.0f);
  const Vector3 back(-1.0f, 0.0f, 0.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(from, back, hit, 500.0f, 1 << kIsland));
  EXPECT_EQ(hit.collider, row.back());
  // The ray comes from +x and meets the last cube's near face at 137 + 0.5.
  EXPECT_NEAR(hit.point.x, 137.5f, 0.02f);
  row.back()->enabled(false);
  ASSERT_TRUE(Physics::Raycast(from, back, hit, 500.0f, 1 << kIsland));
  // With cube 39 gone the next one along the ray must answer, although 38 others lie behind it.
  EXPECT_EQ(hit.collider, row[38]);
  EXPECT_FALSE(Physics::Raycast(from, back, hit, 500.0f, 1 << kSea));
  // A ray across the row meets only the cube at x = 80, so this checks selection by place and not
  // by order along the row.
  ASSERT_TRUE(Physics::Raycast(Vector3(80.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit, 100.0f, 1 << kIsland));
  EXPECT_EQ(hit.collider, row[20]);
}

TEST_F(QueryTest, TriggersAreHitUnlessQueriesSkipThem) {
  SphereCollider* trigger = Hunter(Vector3(0.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit));
  EXPECT_EQ(hit.collider, trigger);
  // The trigger shares its object with a kinematic body, and the hit reports that body.
  EXPECT_EQ(hit.rigidbody(), trigger->GetComponent<Rigidbody>());
  // The setting applies to ray and sphere casts alike, and both are checked below.
  Physics::queriesHitTriggers(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit));
  EXPECT_FALSE(Physics::SphereCast(Vector3(0.0f, 10.0f, 0.0f), 0.5f, Vector3(0.0f, -1.0f, 0.0f), hit));
}

TEST_F(QueryTest, PlanesAndMeshesAreHitWithTheirNormals) {
  GameObject* sea = Make("sea", Vector3(0.0f, -1.0f, 0.0f));
  sea->layer(kSea);
  auto* plane = sea->AddComponent<PlaneCollider>();

  auto quad = std::make_shared<Mesh>();  // a 4 x 4 square at y = 0, seen from above
  quad->vertices({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}});
  // The index order makes both triangle normals point up: for 0, 2, 1 the cross product of the
  // edges (4, 0, 4) and (4, 0, 0) is (0, 16, 0).
  quad->triangles({0, 2, 1, 0, 3, 2});
  GameObject* island = Make("island", Vector3(10.0f, 0.0f, 0.0f));
  island->layer(kIsland);
  // Doubling x and z widens the square's half width from 2 to 4, so around x = 10 it spans 6 to
  // 14. The rays at 13.5 and 14.5 test both sides of that edge.
  island->transform()->localScale(Vector3(2.0f, 1.0f, 2.0f));
  auto* mesh = island->AddComponent<MeshCollider>();
  mesh->sharedMesh(quad);

  const Vector3 down(0.0f, -1.0f, 0.0f);
  RaycastHit hit;
  // The masks keep the plane and the mesh apart, so a cast for one cannot be answered by the
  // other.
  ASSERT_TRUE(Physics::Raycast(Vector3(3.0f, 5.0f, 3.0f), down, hit, 100.0f, 1 << kSea));
  EXPECT_EQ(hit.collider, plane);
  ExpectNear(hit.point, Vector3(3.0f, -1.0f, 3.0f));
  ASSERT_TRUE(Physics::Raycast(Vector3(3.0f, -5.0f, 3.0f), Vector3(0.0f, 1.0f, 0.0f), hit, 100.0f, 1 << kSea));
  EXPECT_EQ(hit.collider, plane);  // from below too

  ASSERT_TRUE(Physics::Raycast(Vector3(13.5f, 5.0f, 0.0f), down, hit, 100.0f, 1 << kIsland));  // inside the scaled square
  EXPECT_EQ(hit.collider, mesh);
  ExpectNear(hit.point, Vector3(13.5f, 0.0f, 0.0f));
  ExpectNear(hit.normal, Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_FALSE(Physics::Raycast(Vector3(14.5f, 5.0f, 0.0f), down, hit, 100.0f, 1 << kIsland));
  ASSERT_TRUE(Physics::SphereCast(Vector3(12.0f, 5.0f, 0.0f), 0.2f, down, hit, 10.0f, 1 << kIsland));
  EXPECT_EQ(hit.collider, mesh);
  // The mesh is flat at y = 0, so the centre travels 5 - 0.2 = 4.8.
  EXPECT_NEAR(hit.distance, 4.8f, 0.02f);

  mesh->sharedMesh(nullptr);  // touches nothing now
  // A mesh collider without a mesh stays enabled but gives queries nothing to hit.
  EXPECT_FALSE(Physics::Raycast(Vector3(12.0f, 5.0f, 0.0f), down, hit, 100.0f, 1 << kIsland));
}

TEST_F(QueryTest, BoundsFollowTheShapeAndAreEmptyWhileDisabled) {
  GameObject* object = Make("capsule", Vector3(1.0f, 2.0f, 3.0f));
  object->transform()->localScale(Vector3(2.0f));
  auto* capsule = object->AddComponent<CapsuleCollider>();
  capsule->radius(0.5f);
  capsule->height(3.0f);
  // The scale of 2 turns height 3 into 6 and radius 0.5 into 1. Extents are half sizes, so z gets
  // 3 and the other two axes get 1.
  capsule->direction(2);  // along z: 6 long and 2 wide once scaled
  const Bounds bounds = capsule->bounds();
  ExpectNear(bounds.center, Vector3(1.0f, 2.0f, 3.0f));
  ExpectNear(bounds.extents, Vector3(1.0f, 1.0f, 3.0f));

  capsule->enabled(false);
  // A disabled collider reports default bounds, with no trace of its position.
  EXPECT_EQ(capsule->bounds(), Bounds());
}

}  // namespace
}  // namespace engine::testing
