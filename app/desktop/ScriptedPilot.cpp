#include "app/desktop/ScriptedPilot.h"

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/ScreenTaps.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/GameProbe.h"

namespace OrvikDesktop {

namespace {

using Orvik::GameEventType;
using Role = Orvik::GameProbe::ButtonRole;

// Where the thumb goes down (reference canvas points: lower middle of the
// screen, inside the joystick's area) and how far it leans.
const engine::Vector2 kThumbDown(540.0f, 480.0f);
constexpr float kLean = 120.0f;
// The point the player is steered to goes round a circle this wide about
// the arena's middle, this many turns a second.
constexpr float kCircleRadius = 14.0f;
constexpr double kTurnRate = 0.03;

}  // namespace

bool ScriptedPilot::TapButton(Orvik::GameProbe::ButtonRole role) {
  const engine::Scene* scene = engine::Scene::current();
  if (scene == nullptr) return false;
  return OrvikAutopilot::ScreenTaps::Tap(Orvik::GameProbe::FindButton(*scene, role));
}

bool ScriptedPilot::TapTutorialButton() {
  const engine::Scene* scene = engine::Scene::current();
  if (scene == nullptr) return false;
  const OrvikAutopilot::ScreenTaps taps(*scene);
  const engine::Button* pointedAt = taps.ButtonUnderTutorialHand();
  if (pointedAt == nullptr || pointedAt == Orvik::GameProbe::FindButton(*scene, Role::StartBattle)) return false;
  return OrvikAutopilot::ScreenTaps::Tap(pointedAt);
}

void ScriptedPilot::Step(double gameSeconds) {
  const int endings =
      _progress.Sent(GameEventType::BattleComplete) + _progress.Sent(GameEventType::BattleTimeout);
  switch (_stage) {
    case Stage::WaitingForMenu:
      if (!_progress.warmUpFinished()) return;
      _preparationsBefore = _progress.Sent(GameEventType::PrepareForBattle);
      _endingsBefore = endings;
      if (TapTutorialButton()) return;
      // While the fader or the tap blocker covers the menu the button takes no tap yet.
      if (TapButton(Role::StartBattle)) _stage = Stage::Tapped;
      return;
    case Stage::Tapped:
      // The button's fade sends the preparation when the screen is covered.
      if (_progress.Sent(GameEventType::PrepareForBattle) <= _preparationsBefore) return;
      _releasesBefore = _progress.Sent(GameEventType::DeactivateTapBlocker);
      _stage = Stage::Preparing;
      return;
    case Stage::Preparing:
      if (_progress.Sent(GameEventType::DeactivateTapBlocker) <= _releasesBefore) return;
      _stage = Stage::Steering;
      _stageStart = gameSeconds;
      return;
    case Stage::Steering: {
      if (_bot != nullptr) {
        // The bot lifts its own thumb when the battle is over.
        _bot->Act();
        if (endings > _endingsBefore) {
          _stage = Stage::Ending;
          _stageStart = gameSeconds;
        }
        return;
      }
      if (endings > _endingsBefore) {
        if (_pressed) engine::EventSystem::Release();
        _pressed = false;
        _stage = Stage::Ending;
        _stageStart = gameSeconds;
        return;
      }
      // A press the joystick did not take (something still covered it) is
      // lifted and made again, as a person would tap again.
      const auto& joysticks = engine::FloatingJoystick::joysticks();
      const bool held = std::any_of(joysticks.begin(), joysticks.end(),
                                    [](const engine::FloatingJoystick* stick) { return stick->isPressed(); });
      if (!_pressed || !held) {
        if (_pressed) engine::EventSystem::Release();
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
      if (const std::optional<Orvik::GameProbe::PlayerState> player = Orvik::GameProbe::Player()) {
        const engine::Vector3 toTarget = target - player->position;
        const engine::Vector2 flat(toTarget.x, toTarget.z);
        if (glm::length(flat) > 0.5f) lean = glm::normalize(flat);
      }
      engine::EventSystem::Drag(kThumbDown + lean * kLean);
      return;
    }
    case Stage::Ending:
      // The end screen lets its no-thanks button be tapped once it has shown the result.
      _cleanUpsBefore = _progress.Sent(GameEventType::CleanUpBattle);
      if (TapButton(Role::NoThanks)) _stage = Stage::LeavingEndScreen;
      return;
    case Stage::LeavingEndScreen:
      // The coins fly to the gold label, then the fade cleans the battle up;
      // the menu's button takes the next tap once the fade has uncovered it.
      if (_progress.Sent(GameEventType::CleanUpBattle) > _cleanUpsBefore) _stage = Stage::WaitingForMenu;
      return;
  }
}

}  // namespace OrvikDesktop
