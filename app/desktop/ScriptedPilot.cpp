#include "app/desktop/ScriptedPilot.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"
#include "game/core/EventManager.h"

namespace OrvikDesktop {

namespace {

using Orvik::GameEventType;

// Where the thumb goes down (reference canvas points: lower middle of the
// screen, inside the joystick's area) and how far it leans.
const engine::Vector2 kThumbDown(540.0f, 480.0f);
constexpr float kLean = 120.0f;
// Turns per second of the thumb round its circle.
constexpr double kTurnRate = 0.08;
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
      const double angle = (gameSeconds - _stageStart) * kTurnRate * 2.0 * M_PI;
      const engine::Vector2 lean(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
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
