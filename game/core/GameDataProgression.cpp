// The progression rules that change the saved record; the record's fields and
// its file live in GameData.cpp.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/core/Config.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/Gamification.h"
#include "game/services/Analytics.h"
#include "game/services/Extensions.h"
#include "game/services/SoundManager.h"

namespace Orvik {

// Each rule counts on from the value the game uses (Gamification clamps what
// it reads), so a damaged stored value is mended by the first change instead
// of holding the player back.

bool GameData::PurchaseUpgradeHandler() {
  purchaseCount = std::max(purchaseCount, 0) + 1;
  if (Gamification::Instance == nullptr) {
    engine::Log::Error("GameData: no Gamification to tell the cards of a set; the card is kept");
    Agent::Save();
    return false;
  }
  const int needed = Gamification::Instance->purchaseCountToUpgrade();
  // At or past the count (a stored count may exceed a lowered one), the set is
  // complete; the upgrade saves.
  if (purchaseCount >= needed) return true;
  Agent::Save();
  return false;
}

void GameData::UpgradePlayer(bool playSFX) {
  const int current =
      Gamification::Instance != nullptr ? Gamification::Instance->playerStartLevel() : std::max(playerStartLevel, 1);
  playerStartLevel = current + 1;
  purchaseCount = 0;
  Agent::Save();
  if (playSFX && SoundManager::Instance != nullptr) SoundManager::Instance->Play(UISfx::Type::CharacterUpgrade);
  if (EventManager::Instance != nullptr) EventManager::Instance->SendEvent(UIRefreshType::DidUpgradeCharacter);
  Analytics::SendCharacterUpgradeEvent();
}

void GameData::DidCompleteBattle(BattleResult battleResult) {
  if (Extensions::Complete(battleResult)) {
    arenaBattleCount = 0;
    gameLevel = std::max(gameLevel, 1) + 1;
  } else {
    arenaBattleCount = std::max(arenaBattleCount, 0) + 1;
  }
  battleCount = std::max(battleCount, 0) + 1;
  Agent::Save();
}

engine::AnalyticsParams GameData::progressionParams() const {
  return {
      {"level", std::to_string(gameLevel)},
      {"playerStartLevel", std::to_string(playerStartLevel)},
      {"battleCount", std::to_string(battleCount)},
      {"initialVersion", Config::initialVersion()},
  };
}

}  // namespace Orvik
