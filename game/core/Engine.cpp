/*
 * Runs the warm-up and the battle set-up as routines that spread over several frames. Start
 * connects to the game events and begins the warm-up; later a PrepareForBattle event starts the
 * set-up routine, and CleanUpBattle clears the managers and allows the next battle. Managers can
 * disappear while a routine waits, so the Instance pointers are tested again before they are used
 * after a wait. A run that reaches its end lowers the tap blocker it raised at the beginning.
 */
#include "game/core/Engine.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Mesh.h"
#include "game/battle/characters/Character.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/core/Config.h"
#include "game/core/EventManager.h"
#include "game/services/Analytics.h"
#include "game/ui/PowerBarManager.h"

namespace Orvik {

void Engine::Awake() {
  Config::Init();
  engine::Time::vSyncCount(0);
  engine::Time::targetFrameRate(kTargetFrameRate);
}

void Engine::Start() {
  _gameEvents = EventManager::gameEvent.Connect([this](GameEventType eventType) { GameEventHandler(eventType); });
  StartRoutine(PreheatManagers());
}

void Engine::Update() {
  // Puts the rate back if other code has changed it; the setter is called only when the value
  // differs.
  if (engine::Time::targetFrameRate() != kTargetFrameRate) {
    engine::Time::targetFrameRate(kTargetFrameRate);
  }
}

void Engine::Send(GameEventType eventType) {
  if (EventManager::Instance != nullptr) {
    EventManager::Instance->SendEvent(eventType);
  } else {
    // The channels are static; the instance is only the usual entry point.
    EventManager::gameEvent.Invoke(eventType);
  }
}

void Engine::SetPlayerActive(bool value) {
  // Callers must have checked CharacterManager::Instance since their last wait; only the player
  // pointer is tested here.
  Character* player = CharacterManager::Instance->player;
  if (player == nullptr) {
    engine::Log::Warning("Engine: the character manager has no player");
    return;
  }
  player->gameObject()->SetActive(value);
}

void Engine::GameEventHandler(GameEventType eventType) {
  switch (eventType) {
    case GameEventType::CleanUpBattle:
      if (CharacterManager::Instance) CharacterManager::Instance->PostBattleCleanUp();
      if (CollectibleManager::Instance) CollectibleManager::Instance->PostBattleCleanUp();
      if (EnvironmentManager::Instance) EnvironmentManager::Instance->PostBattleCleanUp();
      _isBattlePrepared = false;
      break;
    case GameEventType::PrepareForBattle:
      // A second battle on top of the one in play would hand out its
      // characters, ranks and bars twice: one battle at a time, each cleaned
      // up before the next.
      if (_isBattlePrepared) {
        engine::Log::Error("Engine: PrepareForBattle refused: a battle is already prepared and not cleaned up");
        break;
      }
      // Set before the routine starts, because the routine clears it again at once when a manager
      // is missing. In the reverse order the flag would stay true and block later battles.
      _isBattlePrepared = true;
      // Runs up to its first wait, so the tap blocker is up and the player
      // hidden before the menu is asked to hide.
      StartRoutine(PrepareForBattle());
      Send(GameEventType::HideGameMenu);
      break;
    default:
      break;
  }
}

engine::Routine Engine::PreheatManagers() {
  Send(GameEventType::ActivateTapBlocker);
  if (CharacterManager::Instance == nullptr || CollectibleManager::Instance == nullptr) {
    engine::Log::Error("Engine: the warm-up needs a CharacterManager and a CollectibleManager");
    co_return;
  }
  CharacterManager::Instance->Preheat();
  // A vanished manager also ends the wait; otherwise the routine would poll for ever.
  co_await engine::Until([] {
    return CharacterManager::Instance == nullptr || CharacterManager::Instance->didPreheat();
  });
  co_await engine::Seconds(0.2f);
  if (CollectibleManager::Instance == nullptr) co_return;
  CollectibleManager::Instance->Preheat();
  co_await engine::Until([] {
    return CollectibleManager::Instance == nullptr || CollectibleManager::Instance->didPreheat();
  });
  Send(GameEventType::DeactivateTapBlocker);
}

engine::Routine Engine::PrepareForBattle() {
  if (CharacterManager::Instance == nullptr || CollectibleManager::Instance == nullptr) {
    engine::Log::Error("Engine: a battle needs a CharacterManager and a CollectibleManager");
    _isBattlePrepared = false;
    co_return;
  }
  // Stays false until the battle is set up, and turns true together with playerMovementAllowed.
  Config::fadeActionCompleted = false;
  Send(GameEventType::ActivateTapBlocker);
  SetPlayerActive(false);
  // Polls once per frame and does not wait at all when the collectibles are ready. It also ends
  // when the manager goes away, which the check after the loop handles.
  while (CollectibleManager::Instance != nullptr && !CollectibleManager::Instance->isReady()) {
    co_await engine::NextFrame{};
  }
  if (CollectibleManager::Instance == nullptr || CharacterManager::Instance == nullptr) co_return;

  CollectibleManager::Instance->SpawnCollectibles();
  co_await engine::Seconds(0.2f);
  if (CharacterManager::Instance == nullptr) co_return;

  CharacterManager::Instance->PrepareForBattle();
  co_await engine::Seconds(0.1f);
  if (CharacterManager::Instance == nullptr) co_return;

  SetPlayerActive(true);
  if (PowerBarManager* bars = CharacterManager::Instance->powerBarManager) {
    bars->UpdatePowerBarPositions();
  } else {
    engine::Log::Warning("Engine: the character manager has no power bar manager");
  }
  // From here a press reported to Config can start the battle clock, although the tap blocker
  // stays up for another 0.25 s. The fixed waits add up to at least 0.55 s (0.2 + 0.1 + 0.25).
  Config::playerMovementAllowed = true;
  Config::fadeActionCompleted = true;
  co_await engine::Seconds(0.25f);

  Send(GameEventType::DeactivateTapBlocker);
  Analytics::SetCustomUserDataAttributes();
}

engine::Routine Engine::ReloadScene() {
  co_await engine::Seconds(2.0f);
  // Looked up after the wait, so the scene reloaded is the one current at that moment.
  if (engine::Scene* scene = engine::Scene::current()) scene->Reload();
}

float Engine::CalculateTopSurfaceArea(const engine::Mesh& mesh, const engine::Transform* transform) {
  // A mesh only holds whole triangles of valid vertex indices.
  const std::vector<engine::Vector3>& vertices = mesh.vertices();
  const std::vector<int>& triangles = mesh.triangles();
  const auto corner = [&](int index) {
    const engine::Vector3& local = vertices[static_cast<size_t>(index)];
    return transform != nullptr ? transform->TransformPoint(local) : local;
  };

  float sum = 0.0f;
  for (size_t t = 0; t < triangles.size(); t += 3) {
    const engine::Vector3 a = corner(triangles[t]), b = corner(triangles[t + 1]), c = corner(triangles[t + 2]);
    // The cross product is as long as twice the triangle's area, hence the factor 0.5 below. For
    // corners (0,0,0), (0,0,1), (1,0,0) it is (0,1,0): up is 1 and the area added is 0.5. Swapping
    // two corners turns the normal down, and the triangle is left out.
    const engine::Vector3 n = glm::cross(b - a, c - a);
    const float m = glm::length(n);
    // Triangles with almost no area would divide by nearly zero; they get 0 and add nothing.
    const float up = m > 0.00001f ? n.y / m : 0.0f;
    if (up > 0.999f) sum += m * 0.5f;
  }
  return sum;
}

}  // namespace Orvik
