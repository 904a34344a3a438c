/*
 * Compares the transform tree and the math helpers with results worked out by hand. The tests on
 * kept matrices and stamps read a value before they change something, because a stale cache can
 * only show once it has been filled. The quaternion and vector tests at the end need no scene. The
 * expected values rest on +z as forward, +y as up, angles in degrees, and a yaw that is applied
 * after pitch and roll.
 */
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"

using namespace coretest;
using engine::GameObject;
using engine::Quaternion;
using engine::Quaternions;
using engine::Vector3;

namespace {

// Compares each component on its own, so a failure names the axis. The default tolerance leaves
// room for float rounding in the rotations.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CoreTest, WorldAndLocalValuesThroughAScaledRotatedParent) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->position(Vector3(10, 0, 0));
  parent->transform()->rotation(Quaternions::Euler(0, 90, 0));
  parent->transform()->localScale(Vector3(2, 2, 2));
  GameObject* child = GameObject::Create("child", parent->transform());
  // Scale gives (0, 0, 2), the yaw turns that to (2, 0, 0), and the parent's position makes it
  // (12, 0, 0).
  child->transform()->localPosition(Vector3(0, 0, 1));

  // +z of the parent is world +x after a 90-degree yaw; scale doubles the offset.
  ExpectNear(child->transform()->position(), Vector3(12, 0, 0));
  ExpectNear(child->transform()->forward(), Vector3(1, 0, 0));
  ExpectNear(child->transform()->lossyScale(), Vector3(2, 2, 2));
  // The same path backwards: subtracting the position leaves (2, 0, 0), turning back gives (0, 0,
  // 2), and dividing by the scale gives (0, 0, 1).
  ExpectNear(parent->transform()->InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1));
  // A direction is only rotated, while the vector on the next line is scaled as well, hence 1
  // against 2. The parent's position enters neither.
  ExpectNear(parent->transform()->TransformDirection(Vector3(0, 0, 1)), Vector3(1, 0, 0));
  ExpectNear(parent->transform()->TransformVector(Vector3(0, 0, 1)), Vector3(2, 0, 0));

  // The offset from the parent is (0, 4, 0); the yaw leaves y alone and the scale of 2 halves it.
  child->transform()->position(Vector3(10, 4, 0));
  ExpectNear(child->transform()->localPosition(), Vector3(0, 2, 0));
}

TEST_F(CoreTest, CachedMatrixFollowsChangesOfAnAncestor) {
  GameObject* grand = GameObject::Create("grand");
  GameObject* parent = GameObject::Create("parent", grand->transform());
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->localPosition(Vector3(1, 0, 0));
  ExpectNear(child->transform()->position(), Vector3(1, 0, 0));  // caches

  // Moves an object two levels up, so the change has to pass through a parent that was not touched
  // itself.
  grand->transform()->position(Vector3(0, 5, 0));
  ExpectNear(child->transform()->position(), Vector3(1, 5, 0));
  // A w of 1 makes it a point, so the translation counts: the child's own world position must map
  // to its local origin.
  ExpectNear(Vector3(child->transform()->worldToLocalMatrix() * engine::Vector4(1, 5, 0, 1)), Vector3(0, 0, 0));

  // Re-parenting keeps the world position by default, or the local one when asked.
  GameObject* other = GameObject::Create("other");
  other->transform()->position(Vector3(-3, 0, 0));
  child->transform()->SetParent(other->transform());
  ExpectNear(child->transform()->position(), Vector3(1, 5, 0));
  // World x 1 seen from a parent at -3 is 4.
  ExpectNear(child->transform()->localPosition(), Vector3(4, 5, 0));
  // With false the local (4, 5, 0) is kept, and under a parent that stands at (0, 5, 0) it lands
  // on (4, 10, 0).
  child->transform()->SetParent(parent->transform(), false);
  ExpectNear(child->transform()->position(), Vector3(4, 10, 0));
  // The former parent must have no more hold on the child.
  other->transform()->position(Vector3(100, 0, 0));
  ExpectNear(child->transform()->position(), Vector3(4, 10, 0));
}

// The physics sync skips a transform whose stamp it saw before, so every
// change that moves it, its ancestors or its place in the tree must renew it.
TEST_F(CoreTest, WorldStampRenewsOnEveryChangeThatMovesIt) {
  GameObject* grand = GameObject::Create("grand");
  GameObject* parent = GameObject::Create("parent", grand->transform());
  GameObject* child = GameObject::Create("child", parent->transform());
  GameObject* other = GameObject::Create("other");
  engine::Transform* t = child->transform();

  uint64_t seen = t->worldStamp();
  EXPECT_TRUE(t->UnchangedSince(seen));
  other->transform()->position(Vector3(9, 0, 0));  // elsewhere in the tree
  child->transform()->position();                  // reading changes nothing
  EXPECT_TRUE(t->UnchangedSince(seen));

  // Two changes above the transform, one of its own, and a new parent. The last keeps the world
  // position, yet the stamp has to change with the place in the tree.
  const std::function<void()> changes[] = {
      [&] { grand->transform()->position(Vector3(0, 5, 0)); },
      [&] { parent->transform()->localScale(Vector3(2, 2, 2)); },
      [&] { t->localRotation(engine::Quaternions::AngleAxis(30.0f, Vector3(0, 1, 0))); },
      [&] { t->SetParent(other->transform()); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    EXPECT_FALSE(t->UnchangedSince(seen)) << "change " << i;
    const uint64_t renewed = t->worldStamp();
    EXPECT_NE(renewed, seen) << "change " << i;
    // Each change is measured against the newest stamp, so none can pass on the strength of an
    // earlier one.
    seen = renewed;
  }
}

// Each transform keeps the matrix of its own local values; every way of
// writing them must renew it, and the world matrix must then agree with
// parent * translation * rotation * scale.
TEST_F(CoreTest, KeptLocalMatrixFollowsEveryWriteOfTheLocalValues) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->position(Vector3(1, 2, 3));
  parent->transform()->rotation(Quaternions::Euler(0, 90, 0));
  GameObject* other = GameObject::Create("other");
  // The uneven scale and the tilt make the last write below, the change of parent, compute new
  // local values instead of keeping the old ones.
  other->transform()->localScale(Vector3(2, 1, 4));
  other->transform()->rotation(Quaternions::Euler(30, 0, 0));
  GameObject* child = GameObject::Create("child", parent->transform());
  engine::Transform* t = child->transform();

  struct Write {
    const char* label;
    std::function<void()> apply;
    // False for the change of parent, which is meant to leave the world matrix as it was, so no
    // difference is demanded there.
    bool movesInTheWorld;
  };
  // The writes build on one another: each starts from the values left by those before it.
  const Write writes[] = {
      {"localPosition", [&] { t->localPosition(Vector3(0, 0, 2)); }, true},
      {"localRotation", [&] { t->localRotation(Quaternions::Euler(0, 0, 45)); }, true},
      {"localScale", [&] { t->localScale(Vector3(3, 1, 1)); }, true},
      {"both at once", [&] { t->SetLocalPositionAndRotation(Vector3(5, 0, 0), Quaternions::Euler(10, 0, 0)); }, true},
      {"a parent that keeps the world pose", [&] { t->SetParent(other->transform()); }, false},
  };
  for (const Write& write : writes) {
    SCOPED_TRACE(write.label);
    // Copied, not referenced, so it keeps the old values when the matrix is renewed. The read also
    // makes sure that a matrix was built before the write.
    const engine::Matrix4x4 before = t->localToWorldMatrix();
    write.apply();
    // Builds the local matrix from the values read back. The glm calls multiply on the right, so a
    // point is scaled first, then rotated, then moved.
    const engine::Matrix4x4 local = glm::scale(
        glm::translate(engine::Matrix4x4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()),
        t->localScale());
    const engine::Matrix4x4 expected = t->parent()->localToWorldMatrix() * local;
    const engine::Matrix4x4& actual = t->localToWorldMatrix();
    // The first index of a glm matrix is the column.
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 4; ++row) EXPECT_NEAR(actual[column][row], expected[column][row], 1e-4f);
    }
    if (write.movesInTheWorld) {
      EXPECT_NE(actual, before);
    }
  }
}

TEST_F(CoreTest, HierarchyOrderAndRefusedParenting) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  // Created second, b moves ahead of a.
  b->transform()->SetSiblingIndex(0);
  EXPECT_EQ(root->transform()->GetChild(0), b->transform());
  EXPECT_EQ(root->transform()->Find("a"), a->transform());
  EXPECT_EQ(root->transform()->Find("missing"), nullptr);

  // Starts here so that the two errors counted below come from the refused parent and from the
  // child index past the end.
  engine::LogCapture log;
  root->transform()->SetParent(a->transform());  // would make a loop
  EXPECT_EQ(root->transform()->parent(), nullptr);
  EXPECT_EQ(root->transform()->GetChild(5), nullptr);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);

  // A null parent makes a root object, which goes to the end of the scene's roots.
  a->transform()->SetParent(nullptr);
  EXPECT_EQ(scene.rootObjects().back(), a);
}

TEST_F(CoreTest, LookAtTranslateAndRotate) {
  engine::Transform* t = GameObject::Create("t")->transform();
  // The transform stands at the origin, so the target point is also the direction.
  t->LookAt(Vector3(0, 0, -5));
  ExpectNear(t->forward(), Vector3(0, 0, -1));
  t->rotation(Quaternions::identity());
  t->Rotate(Vector3(0, 90, 0));
  t->Translate(Vector3(0, 0, 2));  // along its own forward, now +x
  ExpectNear(t->position(), Vector3(2, 0, 0));
  // Along the world's z this time, without regard to the yaw, so the result is (2, 0, 2).
  t->Translate(Vector3(0, 0, 2), engine::Space::World);
  ExpectNear(t->position(), Vector3(2, 0, 2));
  // Looser than the default, since the angles are worked back from the rotation and measured in
  // degrees.
  ExpectNear(t->eulerAngles(), Vector3(0, 90, 0), 1e-3f);
}

TEST(Quaternions, EulerMatchesKnownRotations) {
  struct Case {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
  };
  // Each case turns one input vector. In the last, a pitch of 30 tips forward down to y = -sin 30
  // and z = cos 30.
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},     // yaw right turns forward to +x
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},    // pitch down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},     // roll
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},   // x before y: still straight down
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},    // z first, then y leaves +y alone
      {{30, 0, 0}, {0, 0, 1}, {0, -0.5f, 0.8660254f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Quaternions::Euler(c.euler) * c.input, c.expected);
  }
  // Round trips come back in the range from 0 to 360, so 350 must not return as -10. The pitches
  // stay clear of straight up and down, where several triples describe the same rotation.
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 180, 5), Vector3(45, 300, 270)}) {
    ExpectNear(Quaternions::EulerAngles(Quaternions::Euler(e)), e, 1e-2f);
  }
}

TEST(Quaternions, LookRotationSlerpAndFriends) {
  ExpectNear(Quaternions::LookRotation(Vector3(1, 0, 0)) * Vector3(0, 0, 1), Vector3(1, 0, 0));
  // Up is unchanged, so the rotation looks along x without any roll.
  ExpectNear(Quaternions::LookRotation(Vector3(1, 0, 0)) * Vector3(0, 1, 0), Vector3(0, 1, 0));
  ExpectNear(Quaternions::LookRotation(Vector3(0, 5, 0)) * Vector3(0, 0, 1), Vector3(0, 1, 0));  // along up
  ExpectNear(Quaternions::LookRotation(Vector3(0, 0, 0)) * Vector3(0, 0, 1), Vector3(0, 0, 1));  // zero: identity

  const Quaternion a = Quaternions::identity();
  const Quaternion b = Quaternions::Euler(0, 90, 0);
  // Half of 90 degrees is 45, whose sine and cosine are both 0.7071068.
  ExpectNear(Quaternions::Slerp(a, b, 0.5f) * Vector3(0, 0, 1), Vector3(0.7071068f, 0, 0.7071068f));
  ExpectNear(Quaternions::Slerp(a, b, 2.0f) * Vector3(0, 0, 1), Vector3(1, 0, 0));  // clamped
  // The shorter arc even when the target is the negated quaternion.
  ExpectNear(Quaternions::Slerp(a, -b, 0.5f) * Vector3(0, 0, 1), Vector3(0.7071068f, 0, 0.7071068f));
  EXPECT_NEAR(Quaternions::Angle(a, b), 90.0f, 1e-3f);
  ExpectNear(Quaternions::Inverse(b) * (b * Vector3(1, 2, 3)), Vector3(1, 2, 3));
  // The step is given in degrees: 30 of the 90 between a and b.
  EXPECT_NEAR(Quaternions::Angle(Quaternions::RotateTowards(a, b, 30.0f), a), 30.0f, 1e-2f);
  // Opposite vectors have a zero cross product, which gives no axis to turn about, so this needs
  // an answer of its own.
  ExpectNear(Quaternions::FromToRotation(Vector3(0, 0, 1), Vector3(0, 0, -1)) * Vector3(0, 0, 1), Vector3(0, 0, -1));
}

TEST(Vectors, HelpersHandleZeroAndClamping) {
  ExpectNear(engine::Normalized(Vector3(0, 0, 0)), Vector3(0, 0, 0));
  // A 3-4-5 triangle: the length is 5.
  ExpectNear(engine::Normalized(Vector3(0, 3, 4)), Vector3(0, 0.6f, 0.8f));
  EXPECT_FLOAT_EQ(engine::Angle(Vector3(0, 0, 0), Vector3(1, 0, 0)), 0.0f);
  // Turning from z to x about +y is positive, matching the yaw above.
  EXPECT_NEAR(engine::SignedAngle(Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0)), 90.0f, 1e-4f);
  ExpectNear(engine::MoveTowards(Vector3(0, 0, 0), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
  // A step of 3 over a distance of 1 stops at the target instead of passing it.
  ExpectNear(engine::MoveTowards(Vector3(0, 0, 0), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
  // A factor of 1.5 is held at 1.
  ExpectNear(engine::Lerp(Vector3(0, 0, 0), Vector3(10, 0, 0), 1.5f), Vector3(10, 0, 0));
  EXPECT_EQ(engine::Mathf::RoundToInt(2.5f), 2);  // halves to even
  EXPECT_EQ(engine::Mathf::RoundToInt(3.5f), 4);
  // The range is empty, so the usual division would be by zero; the answer is 0.
  EXPECT_FLOAT_EQ(engine::Mathf::InverseLerp(2, 2, 5), 0.0f);
  // The short way over 360: 20 forward, not 340 back.
  EXPECT_FLOAT_EQ(engine::Mathf::DeltaAngle(350, 10), 20.0f);
  // Zero counts as positive.
  EXPECT_FLOAT_EQ(engine::Mathf::Sign(0.0f), 1.0f);
}

}  // namespace
