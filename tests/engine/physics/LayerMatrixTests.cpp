/*
 * Checks which layers collide by letting bodies fall on a ground box and seeing whether they rest
 * or sink through. The ignore setting is symmetric, can change while bodies touch, and is applied
 * to the colliders of a body one by one. It belongs to the scene's physics settings, so
 * constructing a new scene brings back the defaults.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "PhysicsTestScene.h"

namespace engine::testing {
namespace {

using LayerMatrixTest = PhysicsTest;

constexpr int kIsland = 6;
constexpr int kCharacter = 9;

TEST_F(LayerMatrixTest, IgnoredLayersPassThroughEachOther) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kIsland, kCharacter));
  Physics::IgnoreLayerCollision(kIsland, kCharacter);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kCharacter, kIsland));  // both ways
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kIsland, kIsland));

  BoxCollider* ground = Ground();
  ground->gameObject()->layer(kIsland);
  Rigidbody* ghost = Ball("ghost", Vector3(0.0f, 1.0f, 0.0f));
  ghost->gameObject()->layer(kCharacter);
  auto* ghostLog = ghost->gameObject()->AddComponent<ContactLog>();
  Rigidbody* ball = Ball("ball", Vector3(3.0f, 1.0f, 0.0f));
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();

  Step(60);
  // One second of free fall covers about 4.9 units, so a ghost that nothing stops ends well below
  // -1, while the ball on the default layer rests at its radius.
  EXPECT_LT(ghost->transform()->position().y, -1.0f);
  EXPECT_TRUE(ghostLog->entries.empty());
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
  EXPECT_EQ(ballLog->Count("contact"), 1);
}

TEST_F(LayerMatrixTest, ChangingTheMatrixOrALayerAppliesToTouchingBodies) {
  BoxCollider* ground = Ground();
  ground->gameObject()->layer(kIsland);
  Rigidbody* ball = Ball("ball", Vector3(0.0f, 0.6f, 0.0f));
  Step(60);
  ASSERT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);

  // The ball is already at rest here, so the change must reach an existing contact. Half a second
  // of falling is about 1.2 units, enough to take it from 0.5 to below 0.
  Physics::IgnoreLayerCollision(kIsland, 0);  // the ball is on layer 0
  Step(30);
  EXPECT_LT(ball->transform()->position().y, 0.0f);

  Physics::IgnoreLayerCollision(kIsland, 0, false);
  ball->transform()->position(Vector3(0.0f, 0.6f, 0.0f));
  // Without this the ball would keep the speed it gained while falling and hit the ground hard.
  ball->velocity(Vector3(0.0f));
  Step(60);
  ASSERT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
  // This pair does not yet concern the ball, which is still on layer 0. Only the layer change on
  // the next line makes it fall.
  Physics::IgnoreLayerCollision(kIsland, kCharacter);
  ball->gameObject()->layer(kCharacter);
  Step(30);
  EXPECT_LT(ball->transform()->position().y, 0.0f);
}

TEST_F(LayerMatrixTest, EachColliderOfABodyKeepsItsOwnLayer) {
  Physics::IgnoreLayerCollision(kIsland, kCharacter);
  BoxCollider* ground = Ground();
  ground->gameObject()->layer(kIsland);
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  GameObject* root = Make("root", Vector3(0.0f, 3.0f, 0.0f));
  // With free rotation the body could tip over, and its height would no longer tell which collider
  // carried it.
  root->AddComponent<Rigidbody>()->constraints(RigidbodyConstraints::FreezeRotation);
  GameObject* foot = Make("foot", Vector3(0.0f, 2.0f, 0.0f), root->transform());  // below the hull
  foot->layer(kCharacter);
  foot->AddComponent<SphereCollider>();
  GameObject* hull = Make("hull", Vector3(0.0f, 3.0f, 0.0f), root->transform());
  Collider* hullCollider = hull->AddComponent<BoxCollider>();

  Step(120);
  // The hull's half height of 0.5 holds the root at 0.5, which puts the foot's centre at -0.5,
  // inside the ground. Had the foot collided, the root would have stopped at about 1.5.
  EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.05f);  // the hull landed, the foot sank in
  ASSERT_EQ(groundLog->entries.size(), 1u);
  EXPECT_EQ(groundLog->entries[0].other, hullCollider);
}

TEST_F(LayerMatrixTest, BadLayersAreRefusedAndANewSceneHasTheDefaultMatrix) {
  LogCapture capture;
  // -1 and 32 lie just outside the valid layers 0 to 31, one bad value in each argument position.
  Physics::IgnoreLayerCollision(-1, 3);
  Physics::IgnoreLayerCollision(3, 32);
  EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 2u);

  Physics::IgnoreLayerCollision(3, 4);
  Physics::gravity(Vector3(0.0f, -1.0f, 0.0f));
  Physics::queriesHitTriggers(false);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 4));
  // The new scene is constructed while the old one still exists, and the assignment then destroys
  // the old one. The defaults must hold after both.
  scene = std::make_unique<Scene>("fresh", [](Scene&) {});
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
  EXPECT_TRUE(Physics::queriesHitTriggers());
}

}  // namespace
}  // namespace engine::testing
