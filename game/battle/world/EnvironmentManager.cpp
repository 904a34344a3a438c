#include "game/battle/world/EnvironmentManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Orvik {

EnvironmentManager* EnvironmentManager::Instance = nullptr;

void EnvironmentManager::Awake() {
  if (Instance != nullptr && Instance != this) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
}

void EnvironmentManager::Start() {}

void EnvironmentManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void EnvironmentManager::PostBattleCleanUp() { engine::Log::Debug("EnvironmentManager.PostBattleCleanUp"); }

}  // namespace Orvik
