#include "app/desktop/ScriptedPilot.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/EventManager.h"

namespace OrvikDesktop {

namespace {

using Orvik::GameEventType;

// Where the thumb goes down (reference canvas points: lower middle of the
// screen, inside the joystick's area) and how far it leans.
const engine::Vector2 kThumbDown(540.0f, 480.0f);
constexpr float kLean = 120.0f;
// The point the player is steered to goes round a circle this wide about
// the arena's middle, this many turns a second.
constexpr float kCircleRadius = 14.0f;
constexpr double kTurnRate = 0.03;
// Game seconds between a battle's end and the clean-up, as a person reads
// the end screen.
constexpr double kEndPause = 2.0;

}  // namespace

void ScriptedPilot::Send(GameEventType event) {
  if (Orvik::EventManager::Instance != nullptr) {
    Orvik::EventManager::Instance->SendEvent(event);
  } else {
    Orvik::EventManager::gameEvent.Invoke(event);
  }
}

void ScriptedPilot::Step(double gameSeconds) {
  const int endings =
      _progress.Sent(GameEventType::BattleComplete) + _progress.Sent(GameEventType::BattleTimeout);
  switch (_stage) {
    case Stage::WaitingForMenu:
      if (!_progress.warmUpFinished()) return;
      _releasesBefore = _progress.Sent(GameEventType::DeactivateTapBlocker);
      _endingsBefore = endings;
      Send(GameEventType::PrepareForBattle);
      _stage = Stage::Preparing;
      return;
    case Stage::Preparing:
      if (_progress.Sent(GameEventType::DeactivateTapBlocker) <= _releasesBefore) return;
      _stage = Stage::Steering;
      _stageStart = gameSeconds;
      return;
    case Stage::Steering: {
      if (endings > _endingsBefore) {
        if (_pressed) engine::EventSystem::Release();
        _pressed = false;
        _stage = Stage::Ending;
        _stageStart = gameSeconds;
        return;
      }
      if (!_pressed) {
        engine::EventSystem::Press(kThumbDown);
        _pressed = true;
        return;
      }
      // Towards a point going round the arena's middle, where the islands
      // and their animals are. The battle camera looks along +z from
      // behind, so the world's x and z are the stick's x and y.
      const double angle = (gameSeconds - _stageStart) * kTurnRate * 2.0 * M_PI;
      const engine::Vector3 target(kCircleRadius * static_cast<float>(std::cos(angle)), 0.0f,
                                   kCircleRadius * static_cast<float>(std::sin(angle)));
      engine::Vector2 lean(0.0f, 1.0f);
      if (const Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
          characters != nullptr && characters->player != nullptr) {
        const engine::Vector3 toTarget = target - characters->player->transform()->position();
        const engine::Vector2 flat(toTarget.x, toTarget.z);
        if (glm::length(flat) > 0.5f) lean = glm::normalize(flat);
      }
      engine::EventSystem::Drag(kThumbDown + lean * kLean);
      return;
    }
    case Stage::Ending:
      if (gameSeconds - _stageStart < kEndPause) return;
      Send(GameEventType::CleanUpBattle);
      _stage = Stage::WaitingForMenu;
      return;
  }
}

}  // namespace OrvikDesktop
