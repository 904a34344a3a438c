/*
 * Steers the player through the simulated thumb in a running battle and checks the resulting
 * velocity, state and boundary signs. SetUp seeds the random generator, fades into battle and
 * presses the thumb, which stays down while a test drags it. Each measurement first steers, then
 * places the player, then runs one frame, because steering itself runs a frame and would move the
 * player off the chosen spot. The expected speeds are compared with the player's own speed value,
 * so they hold whatever it is set to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/battle/characters/BattleBoundary.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/Config.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"
#include "game/ui/Fader.h"
#include "game/ui/PowerBarManager.h"
#include "game/ui/UIController.h"
#include "tests/game/GameTestScene.h"

namespace {

using engine::EventSystem;
using engine::Vector2;
using engine::Vector3;
using Orvik::GameEventType;

// The movement law in the game's own scene, through the joystick: the
// player runs at full speed in the stick's direction relative to the camera
// and cannot leave the battle area.
class PlayerSteeringTest : public OrvikTest::GameTestScene {
 protected:
  // The seed comes before loading so that random choices made while the scene is built repeat from
  // run to run. The fade must have sent its event and uncovered the screen before the thumb goes
  // down, and the battle is checked to be active only after that press.
  void SetUp() override {
    engine::Random::InitState(5);
    ASSERT_TRUE(LoadMainScene());
    Tick();
    player = Orvik::CharacterManager::Instance->player;
    Orvik::UIController* controller = Orvik::CharacterManager::Instance->powerBarManager->uiController;
    TickSeconds(2.1);  // the joystick covers the canvas
    controller->fader->FadeWithEvents(GameEventType::PrepareForBattle, GameEventType::None);
    ASSERT_TRUE(TickUntil(
        [&] { return CountEvents(GameEventType::PrepareForBattle) > 0 && !controller->fader->gameObject()->activeSelf(); },
        600));
    EventSystem::Press(kThumb);
    Tick();
    ASSERT_TRUE(Orvik::Config::isBattleActive());
  }

  // SetUp leaves the thumb pressed, so it is lifted here even when a test stops early on a failed
  // assertion.
  void TearDown() override { EventSystem::Release(); }

  // Moves the thumb; the joystick reads it in the frame's input phase, so the
  // next frame's physics step steers with it.
  void Steer(Vector2 offset) {
    // The offset counts from the press point, not from the last drag: (200, 0) puts the thumb at
    // (740, 480), and (0, 200) afterwards at (540, 680).
    EventSystem::Drag(kThumb + offset);
    Tick();
  }

  // Puts the player on the +x axis at `distance` from the centre.
  void PlaceAt(float distance) const {
    // The position is written directly to the transform, so the physics is synchronised before the
    // next frame's step works with it.
    player->transform()->position(Vector3(distance, player->worldCenter.y, 0.0f));
    engine::Physics::SyncTransforms();
  }

  static constexpr Vector2 kThumb{540.0f, 480.0f};
  Orvik::Player* player = nullptr;
};

// With the player on the +x axis, x velocity is outward and z velocity runs along the rim. From
// the outer radius on, an inward push of one battle speed adds to the stick: outwards gives 1 - 1
// = 0, along the rim gives -1 and 1, inwards gives -1 - 1 = -2.
TEST_F(PlayerSteeringTest, AtAndBeyondTheRadiiTheRingTheWarningAndThePushBackFollowTheDistance) {
  const Orvik::BattleBoundarySettings& boundary = Orvik::Gamification::Instance->gameSettings->battleBoundarySettings;
  struct Case {
    const char* what;
    float distance;
    Vector2 stick;  // thumb offset: +x right (outwards here), +y up (along the rim)
    bool ring, warning;
    float outwardSpeed, alongSpeed;  // as shares of the battle speed
  };
  // The settings hold squared radii, while the player is placed by plain distance; a stored 900
  // would mean a radius of 30.
  const float visible = std::sqrt(boundary.visibleRadiusSqr);
  const float warned = std::sqrt(boundary.warningRadiusSqr);
  const float outer = std::sqrt(boundary.boundaryRadiusSqr);
  const std::vector<Case> cases = {
      {"inside, outwards", visible - 1.0f, {200.0f, 0.0f}, false, false, 1.0f, 0.0f},
      {"at the visible radius", visible, {200.0f, 0.0f}, true, false, 1.0f, 0.0f},
      {"at the warning radius", warned, {200.0f, 0.0f}, true, true, 1.0f, 0.0f},
      {"at the outer radius, outwards", outer, {200.0f, 0.0f}, true, true, 0.0f, 0.0f},
      {"beyond, outwards", outer + 4.0f, {200.0f, 0.0f}, true, true, 0.0f, 0.0f},
      {"beyond, along the rim", outer + 4.0f, {0.0f, 200.0f}, true, true, -1.0f, 1.0f},
      {"beyond, inwards", outer + 4.0f, {-200.0f, 0.0f}, true, true, -2.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Steer(c.stick);
    // Placed after steering, so the measured frame starts at exactly this distance.
    PlaceAt(c.distance);
    Tick();
    const float speed = player->speed;
    EXPECT_EQ(player->battleBoundary->gameObject()->activeSelf(), c.ring);
    // The warning and the guide line are checked only while the ring is shown; a case without the
    // ring says nothing about them.
    if (c.ring) {
      EXPECT_EQ(player->distantWarning->activeSelf(), c.warning);
      EXPECT_EQ(player->battleBoundary->legendLine->enabled(), c.warning) << "the guide line";
    }
    // The tolerance is 5% of the battle speed, far below the whole-speed steps between the
    // expected shares.
    EXPECT_NEAR(player->velocity.x, c.outwardSpeed * speed, 0.05f * speed);
    EXPECT_NEAR(player->velocity.z, c.alongSpeed * speed, 0.05f * speed);
  }
}

// The stick gives direction, not throttle: the 12-unit push reads below half deflection, yet the
// velocity has the full length.
TEST_F(PlayerSteeringTest, ASlightPushRunsAtFullSpeedAndReleasingStopsAtOnce) {
  Steer(Vector2(12.0f, 0.0f));
  PlaceAt(5.0f);
  Tick();
  ASSERT_GT(player->floatingJoystick->Horizontal(), 0.0f);
  ASSERT_LT(player->floatingJoystick->Horizontal(), 0.5f);
  EXPECT_NEAR(engine::Magnitude(player->velocity), player->speed, 1e-3f);
  EXPECT_EQ(player->state(), Orvik::Character::State::Run);

  EventSystem::Release();
  // The release is read in the first frame's input phase, so the stop reaches the body in the
  // second frame's physics step. Both velocities must be exactly zero, which rules out a slow
  // glide to rest.
  Tick(2);
  EXPECT_EQ(player->state(), Orvik::Character::State::Idle);
  EXPECT_EQ(player->rigidBody->velocity(), Vector3(0.0f));
  EXPECT_EQ(player->rigidBody->angularVelocity(), Vector3(0.0f));
}

// Pitched 90 degrees, the camera's forward has no horizontal part, so pushing the stick up yields
// nothing, while its right still lies along +x and sideways steering keeps full speed.
TEST_F(PlayerSteeringTest, ACameraLookingStraightDownLeavesOnlyTheHorizontalAxis) {
  engine::Transform* camera = engine::Camera::main()->transform();
  Steer(Vector2(0.0f, 200.0f));
  PlaceAt(5.0f);
  camera->rotation(engine::Quaternions::Euler(90.0f, 0.0f, 0.0f));
  Tick();
  EXPECT_EQ(player->velocity, Vector3(0.0f)) << "the vertical axis has no forward to follow";

  Steer(Vector2(200.0f, 0.0f));
  PlaceAt(5.0f);
  // Steering ran a frame in between, so the rotation is set again to make sure the measured frame
  // begins with the camera facing down.
  camera->rotation(engine::Quaternions::Euler(90.0f, 0.0f, 0.0f));
  Tick();
  EXPECT_NEAR(player->velocity.x, player->speed, 1e-3f);
}

}  // namespace
