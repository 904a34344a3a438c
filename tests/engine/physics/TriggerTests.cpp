/*
 * Checks which enter and exit calls a trigger and the body it touches receive, and when they must
 * stay silent. A ContactLog on either side records its calls together with the other collider; the
 * tests move or switch objects, call Step and then count the entries. A log's reaction runs inside
 * the callback, which lets a test deactivate a body or throw in the middle of the calls. Touches
 * are looked for in Step, so a change shows in the logs only after one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "PhysicsTestScene.h"

namespace engine::testing {
namespace {

using TriggerTest = PhysicsTest;

// A standing animal: a body with every axis frozen.
Rigidbody* FrozenBox(const Vector3& position) {
  // The body stays dynamic but is held on every axis, so gravity cannot shift it and its position
  // can be compared exactly.
  GameObject* object = GameObject::Create("prey");
  object->transform()->position(position);
  object->AddComponent<BoxCollider>();
  auto* body = object->AddComponent<Rigidbody>();
  body->constraints(RigidbodyConstraints::FreezeAll);
  return body;
}

TEST_F(TriggerTest, ATriggerPassingOverABodyEntersAndLeavesOnce) {
  SphereCollider* hunter = Hunter(Vector3(-5.0f, 0.0f, 0.0f));
  auto* hunterLog = hunter->gameObject()->AddComponent<ContactLog>();
  Rigidbody* prey = FrozenBox(Vector3(0.0f));
  auto* preyLog = prey->gameObject()->AddComponent<ContactLog>();
  Collider* preyCollider = prey->GetComponent<Collider>();

  // The sphere travels 100 x 0.1 = 10, from -5 to 5, in moves small enough that many steps find it
  // over the box at the origin. However many those are, one pass must give one enter and one exit.
  for (int i = 0; i < 100; ++i) {
    hunter->transform()->position(hunter->transform()->position() + Vector3(0.1f, 0.0f, 0.0f));
    Step();
  }
  ASSERT_EQ(hunterLog->entries.size(), 2u);
  EXPECT_EQ(hunterLog->entries[0].kind, "enter");
  EXPECT_EQ(hunterLog->entries[0].other, preyCollider);
  EXPECT_EQ(hunterLog->entries[1].kind, "exit");
  EXPECT_EQ(preyLog->Count("enter", hunter), 1);
  EXPECT_EQ(preyLog->Count("exit", hunter), 1);
  EXPECT_EQ(preyLog->Count("contact"), 0);
  EXPECT_EQ(prey->transform()->position(), Vector3(0.0f));  // a trigger pushes nothing
}

TEST_F(TriggerTest, AKinematicTriggerNoticesAStandingBodyThatFellAsleep) {
  struct Case {
    const char* label;
    int kind;  // 0 frozen dynamic body, 1 kinematic body, 2 collider with no body
  };
  for (const Case& c : {Case{"frozen", 0}, Case{"kinematic", 1}, Case{"static", 2}}) {
    SCOPED_TRACE(c.label);
    GameObject* prey = Make("prey", Vector3(0.0f));
    Collider* preyCollider = prey->AddComponent<BoxCollider>();
    if (c.kind == 0) prey->AddComponent<Rigidbody>()->constraints(RigidbodyConstraints::FreezeAll);
    if (c.kind == 1) prey->AddComponent<Rigidbody>()->isKinematic(true);
    SphereCollider* hunter = Hunter(Vector3(-4.0f, 0.0f, 0.0f));
    auto* log = hunter->gameObject()->AddComponent<ContactLog>();

    Step(180);  // three seconds standing: bodies at rest fall asleep
    // The static case has no Rigidbody, so there is no sleep state to check. For the others this
    // proves that the prey really sleeps before the trigger arrives; without it the test could
    // pass with a body that is still awake.
    if (Rigidbody* body = prey->GetComponent<Rigidbody>()) {
      EXPECT_TRUE(body->IsSleeping());
    }
    // One jump from -4 to -1 brings the sphere into touch while nothing in the test wakes the
    // prey. The very next Step must report the enter.
    hunter->transform()->position(Vector3(-1.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(log->Count("enter", preyCollider), 1);

    // The cases use the same places, so both objects must be gone before the next one starts. A
    // prey left at the origin would be touched as well.
    Destroy(prey);
    Destroy(hunter->gameObject());
    Step();
  }
}

TEST_F(TriggerTest, ABodyThatGoesAwayWhileInsideLeavesNoExit) {
  struct Case {
    const char* label;
    int action;  // 0 deactivate prey, 1 destroy prey, 2 disable prey's collider, 3 deactivate hunter
    bool comesBack;
  };
  const Case cases[] = {
      {"prey deactivated", 0, true},
      {"prey destroyed", 1, false},
      {"prey collider disabled", 2, true},
      {"hunter deactivated", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SphereCollider* hunter = Hunter(Vector3(0.0f));
    auto* hunterLog = hunter->gameObject()->AddComponent<ContactLog>();
    Rigidbody* prey = FrozenBox(Vector3(0.5f, 0.0f, 0.0f));
    auto* preyLog = prey->gameObject()->AddComponent<ContactLog>();
    Step();
    // The prey starts inside the trigger, so the first Step gives the enter. Without it the
    // missing exit below would prove nothing, hence ASSERT.
    ASSERT_EQ(hunterLog->Count("enter"), 1);

    switch (c.action) {
      case 0:
        prey->gameObject()->SetActive(false);
        break;
      case 1:
        Destroy(prey->gameObject());
        break;
      case 2:
        prey->GetComponent<Collider>()->enabled(false);
        break;
      case 3:
        hunter->gameObject()->SetActive(false);
        break;
    }
    // Five steps leave room for an exit that comes late. Going away by being switched off or
    // destroyed is not the same as moving out, so neither side may hear one.
    Step(5);
    EXPECT_EQ(hunterLog->Count("exit"), 0);
    // A destroyed prey takes its ContactLog with it, so preyLog must not be read in that case.
    if (c.action != 1) {
      EXPECT_EQ(preyLog->Count("exit"), 0);
    }

    if (c.comesBack) {  // back inside: a new touch
      // All three are switched on whatever the action was, which saves a second switch. The log
      // keeps its earlier entries, so the new touch brings the count from 1 to 2.
      prey->gameObject()->SetActive(true);
      prey->GetComponent<Collider>()->enabled(true);
      hunter->gameObject()->SetActive(true);
      Step();
      EXPECT_EQ(hunterLog->Count("enter"), 2);
      Destroy(prey->gameObject());
    }
    Destroy(hunter->gameObject());
    Step();
  }
}

TEST_F(TriggerTest, ABodyEatenInTheEnterCallbackHearsNothingMore) {
  SphereCollider* hunter = Hunter(Vector3(0.0f));  // made first: its side is called first
  auto* hunterLog = hunter->gameObject()->AddComponent<ContactLog>();
  // Deactivates the prey while the calls for this touch are still going out. The prey's own enter,
  // due next, must then be dropped, and the later steps must add neither an exit nor a second
  // enter.
  hunterLog->reaction = [](const std::string& kind, Collider* other) {
    if (kind == "enter") other->gameObject()->SetActive(false);
  };
  Rigidbody* prey = FrozenBox(Vector3(0.5f, 0.0f, 0.0f));
  auto* preyLog = prey->gameObject()->AddComponent<ContactLog>();

  Step(5);
  EXPECT_EQ(hunterLog->Count("enter"), 1);
  EXPECT_EQ(hunterLog->Count("exit"), 0);
  EXPECT_TRUE(preyLog->entries.empty());
}

TEST_F(TriggerTest, AThrowingTriggerCallbackIsLoggedAndLaterStepsGoOn) {
  SphereCollider* hunter = Hunter(Vector3(0.0f));
  auto* hunterLog = hunter->gameObject()->AddComponent<ContactLog>();
  // Throws on enter only, so that the later exit can go through. The exception must end just the
  // hunter's call: the prey still gets its enter in the same Step, and moving away gives both
  // sides an exit.
  hunterLog->reaction = [](const std::string& kind, Collider*) {
    if (kind == "enter") throw std::runtime_error("bad enter");
  };
  Rigidbody* prey = FrozenBox(Vector3(0.5f, 0.0f, 0.0f));
  auto* preyLog = prey->gameObject()->AddComponent<ContactLog>();

  LogCapture capture;
  Step();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "OnTriggerEnter of hunter stopped by an exception: bad enter"));
  EXPECT_EQ(preyLog->Count("enter"), 1);
  hunter->transform()->position(Vector3(10.0f, 0.0f, 0.0f));
  Step();
  EXPECT_EQ(hunterLog->Count("exit"), 1);
  EXPECT_EQ(preyLog->Count("exit"), 1);
}

}  // namespace
}  // namespace engine::testing
