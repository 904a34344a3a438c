#include "game/battle/world/CollectibleManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Orvik {

CollectibleManager* CollectibleManager::Instance = nullptr;

void CollectibleManager::Awake() {
  if (Instance != nullptr && Instance != this) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
}

void CollectibleManager::Start() { _isReady = true; }

void CollectibleManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CollectibleManager::Preheat() { _didPreheat = true; }

void CollectibleManager::SpawnCollectibles() { engine::Log::Debug("CollectibleManager.SpawnCollectibles"); }

void CollectibleManager::PostBattleCleanUp() { engine::Log::Debug("CollectibleManager.PostBattleCleanUp"); }

}  // namespace Orvik
