/*
 * Drops balls on a static ground box and compares what the contact logs on both sides recorded.
 * The logs keep entries in arrival order, which lets the tests check how often, in what order and
 * to which objects callbacks go. Steps are 1/60 s, so the step counts are chosen to let a body
 * fall, land and settle before the log is read.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/physics/internal/PhysicsSystem.h"
#include "PhysicsTestScene.h"

namespace engine::testing {
namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, AContactBeginsOncePerTouch) {
  BoxCollider* ground = Ground();
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  Rigidbody* ball = Ball("ball", Vector3(0.0f, 2.0f, 0.0f));
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
  Collider* ballCollider = ball->GetComponent<Collider>();

  Step(120);  // falls, lands and rests
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
  // Counting by collider checks who was touched, and the total of one entry below rules out extra
  // callbacks, even after many steps at rest.
  EXPECT_EQ(ballLog->Count("contact", ground), 1);
  EXPECT_EQ(groundLog->Count("contact", ballCollider), 1);
  EXPECT_EQ(ballLog->entries.size(), 1u);

  // Moving the ball away ends the touch, so the second landing must add one more entry instead of
  // being taken as the old contact.
  ball->transform()->position(Vector3(0.0f, 3.0f, 0.0f));  // lifted: a new touch follows
  Step(120);
  EXPECT_EQ(ballLog->Count("contact", ground), 2);
  EXPECT_EQ(groundLog->Count("contact", ballCollider), 2);
}

TEST_F(ContactTest, TwoStaticOrKinematicCollidersNeverMeet) {
  BoxCollider* ground = Ground();
  auto* log = ground->gameObject()->AddComponent<ContactLog>();
  // The crate reaches down to y = -0.1 and the ground's top is at 0, so they overlap from the
  // start. The empty logs therefore come from the pairing rule, not from distance.
  GameObject* crate = Make("crate", Vector3(0.0f, 0.4f, 0.0f));
  crate->AddComponent<BoxCollider>();
  crate->AddComponent<ContactLog>();
  GameObject* lift = Make("lift", Vector3(2.0f, 0.4f, 0.0f));
  lift->AddComponent<BoxCollider>();
  lift->AddComponent<Rigidbody>()->isKinematic(true);

  Step(10);
  EXPECT_TRUE(log->entries.empty());
  EXPECT_TRUE(crate->GetComponent<ContactLog>()->entries.empty());
  EXPECT_EQ((*PhysicsSystem::current()).touchingPairCount(), 0);
}

TEST_F(ContactTest, CallbacksOfAStepGoOutInInstanceOrder) {
  BoxCollider* ground = Ground();
  auto* log = ground->gameObject()->AddComponent<ContactLog>();
  // Made first, placed last: the order follows creation, not position.
  Rigidbody* first = Ball("first", Vector3(3.0f, 1.0f, 0.0f));
  // By x the balls run second, third, first, which matches creation order in neither direction.
  // All start at height 1, so they land in the same step and their callbacks are delivered
  // together.
  Rigidbody* second = Ball("second", Vector3(-3.0f, 1.0f, 0.0f));
  Rigidbody* third = Ball("third", Vector3(0.0f, 1.0f, 0.0f));

  Step(60);
  ASSERT_EQ(log->entries.size(), 3u);
  EXPECT_EQ(log->entries[0].other, first->GetComponent<Collider>());
  EXPECT_EQ(log->entries[1].other, second->GetComponent<Collider>());
  EXPECT_EQ(log->entries[2].other, third->GetComponent<Collider>());
}

TEST_F(ContactTest, AFailingCallbackIsLoggedAndTheOtherSideStillHearsOfIt) {
  BoxCollider* ground = Ground();
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  // The log stores its entry before running the reaction, so the throw comes out of the ground's
  // own callback.
  groundLog->reaction = [](const std::string&, Collider*) { throw std::runtime_error("boom"); };
  Rigidbody* ball = Ball("ball", Vector3(0.0f, 1.0f, 0.0f));
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();

  LogCapture capture;
  Step(60);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "OnCollisionEnter of ground stopped by an exception: boom"));
  // The exception must stay within the ground's callback, or the ball's log would miss its entry.
  EXPECT_EQ(ballLog->Count("contact", ground), 1);
}

TEST_F(ContactTest, ContactsGoToTheRigidbodysObjectAndTheCollidersOwn) {
  Ground();
  GameObject* root = Make("root", Vector3(0.0f, 2.0f, 0.0f));
  auto* rootLog = root->AddComponent<ContactLog>();
  root->AddComponent<Rigidbody>();
  // The collider sits on the child and the body on the root, so one touch has two objects to tell,
  // and each must hear of it exactly once.
  GameObject* part = Make("part", Vector3(0.0f, 2.0f, 0.0f), root->transform());
  auto* partLog = part->AddComponent<ContactLog>();
  part->AddComponent<SphereCollider>();

  Step(60);
  EXPECT_EQ(rootLog->Count("contact"), 1);
  EXPECT_EQ(partLog->Count("contact"), 1);
}

}  // namespace
}  // namespace engine::testing
