#include "game/battle/world/CharacterManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Orvik {

CharacterManager* CharacterManager::Instance = nullptr;

CharacterManager::CharacterManager() = default;
CharacterManager::~CharacterManager() = default;

void CharacterManager::Awake() {
  if (Instance != nullptr && Instance != this) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
}

void CharacterManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CharacterManager::Preheat() { _didPreheat = true; }

void CharacterManager::PrepareForBattle() { engine::Log::Debug("CharacterManager.PrepareForBattle"); }

void CharacterManager::PostBattleCleanUp() { engine::Log::Debug("CharacterManager.PostBattleCleanUp"); }

void CharacterManager::HeatCharacterAsset(int heatLevel) {
  engine::Log::Debug("CharacterManager.HeatCharacterAsset " + std::to_string(heatLevel));
}

void CharacterManager::CoolCharacterAssets() { engine::Log::Debug("CharacterManager.CoolCharacterAssets"); }

}  // namespace Orvik
