#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Vectors.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Graphic.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"

namespace OrvikAutopilot {

namespace {

constexpr float kPi = 3.14159265358979f;

engine::FloatingJoystick* PlayersJoystick() {
  const Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
  if (characters == nullptr || characters->player == nullptr) return nullptr;
  return characters->player->floatingJoystick;
}

const engine::Vector2 kPressPoint(Autopilot::pressX, Autopilot::pressY);

}  // namespace

Autopilot::Autopilot(float skill, uint32_t seed)
    : _skill(std::clamp(skill, 0.0f, 1.0f)),
      // Its own stream, kept apart from the game's even for the same seed.
      _random(seed ^ 0x5eed0a11u),
      _reactionFrames(static_cast<int>(std::lround(6.0f + (1.0f - _skill) * 39.0f))),
      _maxAimError((1.0f - _skill) * kPi / 3.0f) {
  _awareness.threatRadius = 5.0f + 7.0f * _skill;
}

float Autopilot::Uniform() {
  // 24 bits of the engine's output: the same numbers with every library.
  return static_cast<float>(_random() >> 8) / 16777216.0f;
}

bool Autopilot::CanTouchJoystick(const engine::FloatingJoystick& joystick) const {
  const engine::Graphic* top = engine::EventSystem::TopTargetAt(kPressPoint);
  return top != nullptr && top->gameObject() == joystick.gameObject();
}

void Autopilot::LiftThumb() {
  _idleFrames = 0;
  if (_thumbDown) engine::EventSystem::Release(kPressPoint + _stick);
  _thumbDown = false;
  _stick = engine::Vector2(0.0f);
  _framesToDecision = 0;
}

void Autopilot::Decide(int framesSinceLast) {
  // Stuck (against a character of its own level, say): a person steps
  // aside for a moment.
  const float moved = engine::Distance(_view.player, _lastPosition);
  _lastPosition = _view.player;
  const bool barelyMoved = moved < kStuckSpeed * static_cast<float>(framesSinceLast) / 60.0f;
  _stuckFrames = barelyMoved && engine::SqrMagnitude(_heading) > 0.0f ? _stuckFrames + framesSinceLast : 0;
  if (_stuckFrames >= kStuckFrames) {
    _stuckFrames = 0;
    const float side = Uniform() < 0.5f ? 1.0f : -1.0f;
    _sidestep = engine::Vector3(-_heading.z * side, 0.0f, _heading.x * side);
    _sidestepFrames = kSidestepFrames;
    // What it was running for, a few units ahead, is given up for a while.
    _awareness.givenUpPoint = _view.player + _heading * kGiveUpReach;
    _awareness.givenUpRadius = kGiveUpReach;
    _givenUpFrames = kGiveUpFrames;
  }
  if (_sidestepFrames > 0) _sidestepFrames -= framesSinceLast;
  if (_givenUpFrames > 0) {
    _givenUpFrames -= framesSinceLast;
    if (_givenUpFrames <= 0) _awareness.givenUpRadius = 0.0f;
  }

  bool hunting = false;
  _heading = _sidestepFrames > 0 ? _sidestep : ChooseHeading(_view, _awareness, &hunting);
  if (hunting) {
    _idleFrames = 0;
  } else if (_sidestepFrames <= 0) {
    _idleFrames += framesSinceLast;
    if (_idleFrames >= kPatienceFrames) {
      Awareness bold = _awareness;
      bold.bold = true;
      _heading = ChooseHeading(_view, bold);
    }
  }
  // Aim noise: the chosen way turned by up to the skill's error.
  const float error = (Uniform() * 2.0f - 1.0f) * _maxAimError;
  const float c = std::cos(error);
  const float s = std::sin(error);
  const engine::Vector3 aimed(_heading.x * c - _heading.z * s, 0.0f, _heading.x * s + _heading.z * c);
  // The stick's up is the camera's forward and its right the camera's right.
  const engine::Vector2 stick(engine::Dot(aimed, _view.cameraRight), engine::Dot(aimed, _view.cameraForward));
  const float length = engine::Magnitude(stick);
  _stick = length > 1e-4f ? stick / length * dragLength : engine::Vector2(0.0f);
  // Reaction time: the next look comes a little sooner or later each time.
  _framesToDecision = std::max(1, static_cast<int>(std::lround(_reactionFrames * (0.75f + 0.5f * Uniform()))));
  _decisionFrames = _framesToDecision;
}

bool Autopilot::PlayerInPlay() {
  const Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
  const Orvik::Player* player = characters != nullptr ? characters->player : nullptr;
  return player != nullptr && player->gameObject()->activeInHierarchy() && player->isAlive();
}

void Autopilot::Act() {
  engine::FloatingJoystick* joystick = PlayersJoystick();
  // Whether the stick can be touched is seen at a glance: every tenth of a
  // second before pressing, every half second while holding it.
  const bool glance = --_framesToGlance <= 0;
  if (glance) _framesToGlance = _thumbDown ? kHoldingGlanceFrames : kGlanceFrames;
  if (!_thumbDown && !glance) return;
  if (joystick == nullptr || !PlayerInPlay() || (glance && !CanTouchJoystick(*joystick))) {
    LiftThumb();
    return;
  }
  if (_thumbDown && !joystick->isPressed()) {
    // The press did not reach the stick (something took it): try again.
    LiftThumb();
    return;
  }
  if (!_thumbDown) {
    engine::EventSystem::Press(kPressPoint);
    _thumbDown = true;
  }
  if (--_framesToDecision <= 0) {
    Look(_view);
    Decide(_decisionFrames);
  }
  engine::EventSystem::Drag(kPressPoint + _stick);
}

}  // namespace OrvikAutopilot
