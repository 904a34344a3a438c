/*
 * Steers the player's character from the joystick in camera space, step by physics step while the
 * battle is active. A step builds desiredMoveDirection, derives a full-speed velocity from it,
 * lets ApplyBoundary bend that velocity near the edge of the world and hands the result to the
 * rigid body. IsFacingOpponent reuses the steering direction, and the centre set in Start is the
 * origin for the boundary distances.
 */
#include "game/battle/characters/Player.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/battle/characters/BattleBoundary.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/Config.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"
#include "game/ui/PowerBar.h"
#include "game/ui/PowerBarManager.h"

namespace Orvik {
namespace {

// Steering at an opponent: at least this angle (degrees) between the steering
// direction and the direction from the opponent to the player.
constexpr float kFacingAngle = 120.0f;

}  // namespace

void Player::AnimationEvent(const std::string& type) {
  if (type != "DidCompleteAttack") return;
  state(Config::isPointerDown() ? State::Run : State::Idle);
}

void Player::HideBoundaryItems() {
  if (distantWarning != nullptr) distantWarning->SetActive(false);
  if (battleBoundary != nullptr) battleBoundary->ShowLegend(engine::Vector3(0.0f));
}

bool Player::IsFacingOpponent(const Opponent& opponent) const {
  const engine::Vector3 steering = engine::Normalized(desiredMoveDirection);
  const engine::Vector3 fromOpponent = engine::Normalized(transform()->position() - opponent.transform()->position());
  // A zero vector has no angle; this covers a centred stick and two characters at the same spot.
  if (engine::SqrMagnitude(steering) == 0.0f || engine::SqrMagnitude(fromOpponent) == 0.0f) return false;
  // Running straight at the opponent gives 180 degrees, because the second vector points away from
  // it, so 120 accepts headings up to 60 degrees off the direct line. With the opponent at x = 10
  // and the player at 0, steering along +x passes and steering along +z, at 90 degrees, fails.
  return engine::Angle(steering, fromOpponent) >= kFacingAngle;
}

PowerBar* Player::powerBar() const {
  const CharacterManager* manager = CharacterManager::Instance;
  return manager != nullptr && manager->powerBarManager != nullptr ? manager->powerBarManager->playerPowerBar : nullptr;
}

void Player::DidCollectPoint(int point) {
  // Read before the base call so that a level gained from these points can be noticed below.
  const int32_t levelBefore = battleLevel();
  Character::DidCollectPoint(point);
  PowerBar* bar = powerBar();
  if (bar == nullptr) return;
  bar->ShowCollectionLabel(point);
  if (battleLevel() > levelBefore && bar->gameObject()->activeInHierarchy()) bar->StartRoutine(bar->ShowSpeedFlash());
}

void Player::Start() {
  inScreen = true;
  const engine::Vector3 position = transform()->position();
  // The centre takes the player's starting height, so at that height the boundary distance is
  // purely horizontal.
  worldCenter = engine::Vector3(0.0f, position.y, 0.0f);
  if (battleBoundary != nullptr) battleBoundary->gameObject()->SetActive(false);
}

namespace {

// A horizontal unit direction, or zero when it has no horizontal part.
engine::Vector3 Flattened(engine::Vector3 direction) {
  // A camera forward of (0, -0.6, 0.8) becomes (0, 0, 0.8) and then (0, 0, 1), so the tilt does
  // not weaken the stick's vertical axis.
  direction.y = 0.0f;
  return engine::Normalized(direction);
}

}  // namespace

void Player::FixedUpdate() {
  if (!Config::isBattleActive() || state() == State::Die) return;
  if (!Config::isPointerDown() || !Config::playerMovementAllowed) {
    if (state() != State::Idle) {
      state(State::Idle);
      Stop();
    }
    return;
  }

  const engine::Camera* camera = engine::Camera::main();
  const engine::Vector3 forward = camera != nullptr ? Flattened(camera->transform()->forward()) : engine::Vector3(0.0f);
  const engine::Vector3 right = camera != nullptr ? Flattened(camera->transform()->right()) : engine::Vector3(0.0f);
  const float vertical = floatingJoystick != nullptr ? floatingJoystick->Vertical() : 0.0f;
  const float horizontal = floatingJoystick != nullptr ? floatingJoystick->Horizontal() : 0.0f;
  desiredMoveDirection = forward * vertical + right * horizontal;
  targetDir(engine::Normalized(desiredMoveDirection));
  // The stick gives only the direction: the player always runs at full speed.
  velocity = targetDir() * speed;

  // A centred stick keeps the present facing, as a zero vector gives no look direction.
  if (engine::SqrMagnitude(desiredMoveDirection) >= 1e-10f) {
    const float rotationSpeed = Gamification::Instance != nullptr && Gamification::Instance->gameSettings != nullptr
                                    ? Gamification::Instance->gameSettings->character().rotationSpeed
                                    : 1.0f;
    const engine::Quaternion look = engine::Quaternions::LookRotation(desiredMoveDirection);
    // rotationSpeed is a fraction per physics step, not scaled by time: 0.2 closes a fifth of the
    // remaining angle, 1 turns at once.
    transform()->rotation(engine::Quaternions::Slerp(transform()->rotation(), look, rotationSpeed));
  }
  if (state() == State::Idle) state(State::Run);

  // Has to precede the rigid body write, since it may change velocity.
  ApplyBoundary();
  if (rigidBody != nullptr) {
    rigidBody->velocity(velocity);
    rigidBody->angularVelocity(engine::Vector3(0.0f));
  }
  CheckSea();
}

void Player::ApplyBoundary() {
  if (Gamification::Instance == nullptr || Gamification::Instance->gameSettings == nullptr) return;
  const BattleBoundarySettings& settings = Gamification::Instance->gameSettings->battleBoundarySettings;
  const engine::Vector3 position = transform()->position();
  const float distanceSqr = engine::SqrMagnitude(position - worldCenter);
  if (distanceSqr < settings.visibleRadiusSqr) {
    if (battleBoundary != nullptr) battleBoundary->gameObject()->SetActive(false);
    return;
  }
  const bool warned = distanceSqr >= settings.warningRadiusSqr;
  if (battleBoundary != nullptr) {
    battleBoundary->gameObject()->SetActive(true);
    battleBoundary->ShowLegend(warned ? position : engine::Vector3(0.0f));
  }
  if (distantWarning != nullptr) distantWarning->SetActive(warned);
  // At the outer radius a push inwards cancels any outward run.
  if (warned && distanceSqr >= settings.boundaryRadiusSqr) {
    // With speed 5, running straight out gives 5 - 5 = 0, while running along the edge keeps its 5
    // sideways and gains 5 inwards.
    velocity += engine::Normalized(worldCenter - position) * speed;
  }
}

}  // namespace Orvik
