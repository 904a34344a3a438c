/*
 * Checks how rigid bodies respond to constraints, impulses, gravity, kinematic moves,
 * reactivation, bad numbers and step measuring. A test builds its objects in the fixture's scene,
 * sets speeds or forces, advances the world with Step and compares the resulting Transform and
 * velocities with values worked out by hand. The expected distances rest on a step of 1/60 second:
 * 30 steps at speed 1 must cover 0.5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Quaternions.h"
#include "engine/physics/internal/PhysicsSystem.h"
#include "PhysicsTestScene.h"

namespace engine::testing {
namespace {

using RigidbodyTest = PhysicsTest;
using RC = RigidbodyConstraints;

// Gravity and angular drag are off so that what a test sets is not changed behind its back: the
// box is not pulled down and its spin is not braked. Tests can then predict where it ends from
// speed and time alone.
Rigidbody* FloatingBox(const char* name, const Vector3& position) {
  GameObject* object = GameObject::Create(name);
  object->transform()->position(position);
  object->AddComponent<BoxCollider>();
  auto* body = object->AddComponent<Rigidbody>();
  body->useGravity(false);
  body->angularDrag(0.0f);
  return body;
}

TEST_F(RigidbodyTest, ConstraintsFreezeWhatTheyName) {
  struct Case {
    const char* label;
    RigidbodyConstraints constraints;
  };
  const Case cases[] = {
      {"none", RC::None},
      {"position x", RC::FreezePositionX},
      {"position y", RC::FreezePositionY},
      {"position z", RC::FreezePositionZ},
      {"rotation x", RC::FreezeRotationX},
      {"rotation y", RC::FreezeRotationY},
      {"rotation z", RC::FreezeRotationZ},
      {"free to flee", RC::FreezePositionY | RC::FreezeRotationX | RC::FreezeRotationZ},
      {"all", RC::FreezeAll},
  };
  // Boxes of earlier cases stay in the scene, so each new one starts 10 further along x. The first
  // box drifts through all nine cases, 9 x 0.5 = 4.5, and still ends far short of the second one
  // at 20.
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    x += 10.0f;
    const Vector3 start(x, 0.0f, 0.0f);
    Rigidbody* body = FloatingBox(c.label, start);
    body->constraints(c.constraints);
    body->velocity(Vector3(1.0f));
    body->angularVelocity(Vector3(1.0f));
    Step(30);

    // Speed and spin were set to 1 on all three axes, so an axis that stands still was held by its
    // constraint. A held axis must be exactly zero, with no creep from rounding; a free one covers
    // 30/60 = 0.5.
    const Vector3 moved = body->transform()->position() - start;
    const Vector3 spin = body->angularVelocity();
    const RigidbodyConstraints position[] = {RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ};
    const RigidbodyConstraints rotation[] = {RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ};
    for (int axis = 0; axis < 3; ++axis) {
      if (HasConstraint(c.constraints, position[axis])) {
        EXPECT_EQ(moved[axis], 0.0f) << "axis " << axis;
      } else {
        EXPECT_NEAR(moved[axis], 0.5f, 0.01f) << "axis " << axis;
      }
      if (HasConstraint(c.constraints, rotation[axis])) {
        EXPECT_EQ(spin[axis], 0.0f) << "axis " << axis;
      } else {
        EXPECT_NE(spin[axis], 0.0f) << "axis " << axis;
      }
    }
    // FreezeAll is the one case in the table that holds all three rotation axes, so only here must
    // the orientation still be exactly the starting one.
    if (c.constraints == RC::FreezeAll) {
      EXPECT_EQ(body->transform()->rotation(), Quaternions::identity());
    }
  }
}

TEST_F(RigidbodyTest, AnImpulseAtAPointPushesAndTurns) {
  // Impulse divided by mass gives the speed: 1 / 2 = 0.5. The turning part is offset x impulse,
  // (1,0,0) x (0,0,1) = (0,-1,0), hence a negative y spin and nothing about x and z.
  Rigidbody* free = FloatingBox("free", Vector3(0.0f));
  free->mass(2.0f);
  Rigidbody* upright = FloatingBox("upright", Vector3(10.0f, 0.0f, 0.0f));
  upright->constraints(RC::FreezeRotation);

  // Forward at the right-hand side: the box turns about -y.
  free->AddForceAtPosition(Vector3(0.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 0.0f), ForceMode::Impulse);
  // The point is in world space: x = 11 lies one unit right of this box's centre at 10. With the
  // default mass of 1 the speed is 1, and frozen rotation drops the turning part but not the push.
  upright->AddForceAtPosition(Vector3(0.0f, 0.0f, 1.0f), Vector3(11.0f, 0.0f, 0.0f), ForceMode::Impulse);
  Step();
  EXPECT_NEAR(free->velocity().z, 0.5f, 1e-4f);
  EXPECT_LT(free->angularVelocity().y, -0.1f);
  EXPECT_NEAR(free->angularVelocity().x, 0.0f, 1e-4f);
  EXPECT_NEAR(free->angularVelocity().z, 0.0f, 1e-4f);
  EXPECT_NEAR(upright->velocity().z, 1.0f, 1e-4f);
  EXPECT_EQ(upright->angularVelocity(), Vector3(0.0f));
}

TEST_F(RigidbodyTest, GravityPullsDynamicBodiesOnly) {
  Rigidbody* falling = Ball("falling", Vector3(0.0f, 100.0f, 0.0f));
  Rigidbody* weightless = Ball("weightless", Vector3(5.0f, 100.0f, 0.0f));
  weightless->useGravity(false);
  Rigidbody* kinematic = Ball("kinematic", Vector3(10.0f, 100.0f, 0.0f));
  kinematic->isKinematic(true);
  kinematic->velocity(Vector3(1.0f, 0.0f, 0.0f));  // a kinematic body goes where its Transform is

  Step(60);
  // One second of fall is 0.5 x 9.81 = 4.905. Adding up the fall step by step differs a little
  // from that formula, so the distance gets a wider tolerance than the speed.
  const float fallen = 100.0f - falling->transform()->position().y;
  EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.2f);
  EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
  EXPECT_EQ(weightless->transform()->position(), Vector3(5.0f, 100.0f, 0.0f));
  EXPECT_EQ(kinematic->transform()->position(), Vector3(10.0f, 100.0f, 0.0f));
}

TEST_F(RigidbodyTest, AKinematicBodyPushesWhatItMovesInto) {
  Ground();
  GameObject* pusher = Make("pusher", Vector3(-3.0f, 0.5f, 0.0f));
  pusher->AddComponent<BoxCollider>();
  pusher->AddComponent<Rigidbody>()->isKinematic(true);
  Rigidbody* crate = Ball("crate", Vector3(0.0f, 0.5f, 0.0f));
  // Small moves with a Step after each let the box sweep into the ball instead of jumping onto it:
  // 60 x 0.05 = 3 brings its centre from -3 to 0, where the ball began.
  for (int i = 0; i < 60; ++i) {
    pusher->transform()->position(pusher->transform()->position() + Vector3(0.05f, 0.0f, 0.0f));
    Step();
  }
  EXPECT_GT(crate->transform()->position().x, 0.3f);
}

TEST_F(RigidbodyTest, AReactivatedBodyStartsAtRest) {
  Rigidbody* body = FloatingBox("box", Vector3(0.0f));
  body->velocity(Vector3(2.0f, 0.0f, 0.0f));
  Step();
  body->gameObject()->SetActive(false);
  body->gameObject()->SetActive(true);
  EXPECT_EQ(body->velocity(), Vector3(0.0f));
  // Read after the reactivation, because the first Step had already moved the box. Ten more steps
  // must not shift it from here.
  const Vector3 before = body->transform()->position();
  Step(10);
  EXPECT_EQ(body->transform()->position(), before);
}

TEST_F(RigidbodyTest, BadValuesAreRefusedWithAnErrorLine) {
  Rigidbody* body = FloatingBox("box", Vector3(0.0f));
  LogCapture capture;
  // Each of the four calls is refused with one error and leaves the old value in place. The steps
  // at the end show that no bad number got into the simulation, where a NaN would spread to the
  // position.
  body->mass(0.0f);
  body->mass(std::nanf(""));
  body->velocity(Vector3(INFINITY, 0.0f, 0.0f));
  body->AddForce(Vector3(std::nanf(""), 0.0f, 0.0f), ForceMode::Impulse);
  EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 4u);
  EXPECT_EQ(body->mass(), 1.0f);
  Step(10);
  EXPECT_EQ(body->transform()->position(), Vector3(0.0f));
}

TEST_F(RigidbodyTest, MeasuredWorldStepsCountOnlyWhileMeasuring) {
  FloatingBox("box", Vector3(0.0f))->velocity(Vector3(1.0f, 0.0f, 0.0f));
  PhysicsSystem& physics = (*PhysicsSystem::current());
  Step(2);
  EXPECT_EQ(physics.measuredWorldSteps(), 0) << "off by default";

  physics.MeasureWorldSteps(true);
  Step(3);
  EXPECT_EQ(physics.measuredWorldSteps(), 3);
  EXPECT_GT(physics.measuredWorldStepSeconds(), 0.0);

  // Switching off clears the sums as well, so a caller must read them before this call.
  physics.MeasureWorldSteps(false);
  Step(2);
  EXPECT_EQ(physics.measuredWorldSteps(), 0) << "switching starts the sums again";
  EXPECT_EQ(physics.measuredWorldStepSeconds(), 0.0);
}

}  // namespace
}  // namespace engine::testing
