/*
 * Builds a character whose capsule sits two levels below its rigidbody and checks that the physics
 * world keeps capsule and body together as the hierarchy changes. The fixture leaves the model in
 * a pool at z = 50, and a test attaches it with PutModelOnBody. From then on the tests step the
 * scene and read the result through contact logs or through TopOfCharacter, which measures the
 * capsule with a downward ray. Transform changes are followed by a step before they are measured,
 * while enabling and attachment are also checked without one.
 */
#include <gtest/gtest.h>

#include "engine/physics/internal/PhysicsSystem.h"
#include "PhysicsTestScene.h"

namespace engine::testing {
namespace {

// A character as the game builds one: a root with the body and a trigger,
// a `body` node raised or lowered, and a model (with the capsule that
// touches things) taken from a pool and put under `body`.
class CompoundTest : public PhysicsTest {
 protected:
  CompoundTest() {
    root = Make("character", Vector3(-4.0f, 0.0f, 0.0f));
    rootLog = root->AddComponent<ContactLog>();
    body = root->AddComponent<Rigidbody>();
    body->useGravity(false);
    body->constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    bodyNode = Make("body", Vector3(-4.0f, 0.0f, 0.0f), root->transform());

    GameObject* pool = Make("pool", Vector3(0.0f, 0.0f, 50.0f));
    model = Make("model", Vector3(0.0f, 0.0f, 50.0f), pool->transform());
    capsule = model->AddComponent<CapsuleCollider>();
    capsule->radius(0.5f);
    capsule->height(2.0f);
    capsule->center(Vector3(0.0f, 1.0f, 0.0f));  // standing on the node

    animal = Make("animal", Vector3(0.0f, 0.5f, 0.0f));
    animalLog = animal->AddComponent<ContactLog>();
    animalCollider = animal->AddComponent<BoxCollider>();
    // Fully frozen, so a touch cannot push the animal out of the character's path along x.
    animal->AddComponent<Rigidbody>()->constraints(RigidbodyConstraints::FreezeAll);
  }

  void PutModelOnBody() {
    // Passing false drops the model's world placement and keeps its local values; the zero local
    // position then puts it exactly on the node.
    model->transform()->SetParent(bodyNode->transform(), false);
    model->transform()->localPosition(Vector3(0.0f));
  }

  // Casts a ray from 10 above the root and returns the height at which it meets the capsule. A
  // miss, or another collider in front, gives -1, so that value means the capsule is not what lies
  // on top.
  float TopOfCharacter() {
    RaycastHit hit;
    const Vector3 above = root->transform()->position() + Vector3(0.0f, 10.0f, 0.0f);
    return Physics::Raycast(above, Vector3(0.0f, -1.0f, 0.0f), hit) && hit.collider == capsule ? hit.point.y : -1.0f;
  }

  GameObject* root = nullptr;
  ContactLog* rootLog = nullptr;
  Rigidbody* body = nullptr;
  GameObject* bodyNode = nullptr;
  GameObject* model = nullptr;
  CapsuleCollider* capsule = nullptr;
  GameObject* animal = nullptr;
  ContactLog* animalLog = nullptr;
  BoxCollider* animalCollider = nullptr;
};

TEST_F(CompoundTest, AReparentedModelJoinsTheCompoundAndReportsItsOwnCollider) {
  Step();
  EXPECT_EQ(capsule->attachedRigidbody(), nullptr);  // static in the pool
  PutModelOnBody();
  EXPECT_EQ(capsule->attachedRigidbody(), body);
  Step();
  EXPECT_NEAR(TopOfCharacter(), 2.0f, 1e-3f);

  // The velocity is set again before each step so that nothing slows the approach. The gap from x
  // = -4 to touching is about 3 units, roughly 60 steps at speed 3, so 120 leaves room; stopping
  // at the first entry keeps later contacts out of the counts.
  for (int i = 0; i < 120 && rootLog->entries.empty(); ++i) {
    body->velocity(Vector3(3.0f, 0.0f, 0.0f));
    Step();
  }
  ASSERT_EQ(rootLog->Count("contact"), 1);
  EXPECT_EQ(rootLog->entries[0].other, animalCollider);
  ASSERT_EQ(animalLog->Count("contact"), 1);
  EXPECT_EQ(animalLog->entries[0].other, capsule);  // the child collider, not the root
  EXPECT_EQ(root->transform()->position().y, 0.0f);  // frozen height held
}

TEST_F(CompoundTest, AModelGrownOrResizedBeforeTheWorldFirstSawItIsHitAtItsNewSize) {
  // The pool puts the model away in the frame it was made, before any step;
  // it comes out later, grown.
  capsule->enabled(false);
  Step();
  model->transform()->localScale(Vector3(2.0f));
  PutModelOnBody();
  capsule->enabled(true);
  Step();
  // Scale 2 doubles both the centre offset (1 to 2) and the half height (1 to 2), so the top is at
  // 2 + 2 = 4.
  EXPECT_NEAR(TopOfCharacter(), 4.0f, 1e-3f);

  capsule->enabled(false);
  // Changed while disabled, so enabling must pick up the new height: centre 2 plus scaled half
  // height 3 gives 5.
  capsule->height(3.0f);
  capsule->enabled(true);
  Step();
  EXPECT_NEAR(TopOfCharacter(), 5.0f, 1e-3f);
}

TEST_F(CompoundTest, TheModelFollowsTheBodyNodeUpAndDownEachStep) {
  PutModelOnBody();
  Step();
  ASSERT_NEAR(TopOfCharacter(), 2.0f, 1e-3f);
  // Only the middle node moves; the root stays at height 0, so the capsule's top must shift by
  // exactly this offset, from 2 to 2.75.
  bodyNode->transform()->localPosition(Vector3(0.0f, 0.75f, 0.0f));
  Step();
  EXPECT_NEAR(TopOfCharacter(), 2.75f, 1e-3f);
  bodyNode->transform()->localPosition(Vector3(0.0f, -0.5f, 0.0f));
  Step();
  EXPECT_NEAR(TopOfCharacter(), 1.5f, 1e-3f);
}

TEST_F(CompoundTest, ADisabledModelColliderLeavesTheCompoundAtOnce) {
  PutModelOnBody();
  Step();
  ASSERT_NEAR(TopOfCharacter(), 2.0f, 1e-3f);
  capsule->enabled(false);  // the character died
  // Asked without a step in between: disabling has to take effect on queries immediately.
  EXPECT_EQ(TopOfCharacter(), -1.0f);
  for (int i = 0; i < 120; ++i) {
    body->velocity(Vector3(3.0f, 0.0f, 0.0f));
    Step();
  }
  // 120 steps of 1/60 s at speed 3 cover 6 units, from -4 to 2. Any collision with the animal at x
  // = 0 would leave the root short of that.
  EXPECT_NEAR(root->transform()->position().x, 2.0f, 0.01f);  // passed through the animal
  EXPECT_TRUE(animalLog->entries.empty());
}

TEST_F(CompoundTest, AModelTakenBackToThePoolIsStaticAgain) {
  PutModelOnBody();
  Step();
  model->transform()->SetParent(nullptr);
  model->transform()->position(Vector3(0.0f, 0.0f, 50.0f));
  Step();
  EXPECT_EQ(capsule->attachedRigidbody(), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 50.0f), Vector3(0.0f, -1.0f, 0.0f), hit));
  EXPECT_EQ(hit.collider, capsule);
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_EQ(TopOfCharacter(), -1.0f);
}

TEST_F(CompoundTest, ADestroyedSceneLeavesNothingBehind) {
  PutModelOnBody();
  Step(10);
  // Destroys the old scene before the new one is constructed; assigning straight over it would
  // build the new one first.
  scene.reset();
  scene = std::make_unique<Scene>("again", [](Scene&) {});
  scene->Load();
  EXPECT_EQ((*PhysicsSystem::current()).colliderCount(), 0);
  EXPECT_EQ((*PhysicsSystem::current()).rigidbodyCount(), 0);
  EXPECT_EQ((*PhysicsSystem::current()).touchingPairCount(), 0);
  EXPECT_FALSE(Physics::Raycast(Vector3(-4.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)));
  // A plain drop in the new scene shows that contacts still work there and are reported once.
  Ground();
  Rigidbody* ball = Ball("ball", Vector3(0.0f, 1.0f, 0.0f));
  auto* log = ball->gameObject()->AddComponent<ContactLog>();
  Step(60);
  EXPECT_EQ(log->Count("contact"), 1);
}

}  // namespace
}  // namespace engine::testing
