/*
 * Checks that the camera keeps the distance to its node that the scene layout gave it. The first
 * frame takes the offset, and later frames place the camera after the node has moved, which a
 * small walking behaviour stands in for. Without a node the camera reports an error and stays
 * where it is.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "tests/game/battle/camera/CameraTestScene.h"

namespace {

using engine::Vector3;

class CameraFollowTest : public OrvikTest::CameraTestScene {};

// Moves a node in Update, as the physics and steering move the player
// before the camera's late tick.
class Walker : public engine::Behaviour {
 public:
  engine::Transform* node = nullptr;
  // Added once per frame, not per second, so the distance walked depends only on the number of
  // ticks.
  Vector3 step{0.0f};

 protected:
  void Update() override { node->position(node->position() + step); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CameraFollowTest, TheOffsetTakenFromTheLayoutIsKeptWhereverTheNodeGoesWithoutTurning) {
  Load(30.0f, {0.0f, 12.0f, -10.0f}, {3.0f, 0.0f, 2.0f});
  engine::Transform* cam = follow->transform();
  const engine::Quaternion rotation = cam->rotation();
  Tick();
  // Camera minus node: (0, 12, -10) - (3, 0, 2) = (-3, 12, -12).
  ExpectNear(follow->cameraOffset, Vector3(-3.0f, 12.0f, -12.0f));
  ExpectNear(cam->position(), Vector3(0.0f, 12.0f, -10.0f));

  // Added after the first frame, so the offset is taken while the node still stands at its
  // starting place.
  auto* walker = engine::GameObject::Create("Walker")->AddComponent<Walker>();
  walker->node = target;
  walker->step = Vector3(0.5f, 0.0f, -0.25f);
  Tick(4);
  ExpectNear(target->position(), Vector3(5.0f, 0.0f, 1.0f));
  // Four steps bring the node to (5, 0, 1) and the camera to (2, 12, -11) in the same frame, with
  // no lag or smoothing.
  ExpectNear(cam->position(), target->position() + follow->cameraOffset);
  ExpectNear(follow->desiredPosition, cam->position());
  EXPECT_EQ(cam->rotation(), rotation);
}

TEST_F(CameraFollowTest, WithNothingToFollowTheCameraStaysAndSaysSo) {
  // Capturing starts before the scene loads, so the error is found whether it comes during loading
  // or in a frame.
  engine::LogCapture log;
  Load(30.0f, {1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, /*withTarget=*/false);
  Tick(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CameraFollow: 'Main Camera' has no node to follow"));
  ExpectNear(follow->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
}

}  // namespace
