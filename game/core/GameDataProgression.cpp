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

namespace {

// One more than `value`, which is first raised to `floor`; a count already at
// the most play can reach stays there, so a saved count always loads again.
int CountOn(int value, int floor) {
  const int from = std::clamp(value, floor, GameData::maxCount);
  return from == GameData::maxCount ? from : from + 1;
}

}  // namespace

bool GameData::PurchaseUpgradeHandler() {
  purchaseCount = CountOn(purchaseCount, 0);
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
  const int current = Gamification::Instance != nullptr ? Gamification::Instance->playerStartLevel() : playerStartLevel;
  playerStartLevel = CountOn(current, 1);
  purchaseCount = 0;
  Agent::Save();
  if (playSFX && SoundManager::Instance != nullptr) SoundManager::Instance->Play(UISfx::Type::CharacterUpgrade);
  if (EventManager::Instance != nullptr) EventManager::Instance->SendEvent(UIRefreshType::DidUpgradeCharacter);
  Analytics::SendCharacterUpgradeEvent();
}

void GameData::DidCompleteBattle(BattleResult battleResult) {
  if (Extensions::Complete(battleResult)) {
    arenaBattleCount = 0;
    gameLevel = CountOn(gameLevel, 1);
  } else {
    arenaBattleCount = CountOn(arenaBattleCount, 0);
  }
  battleCount = CountOn(battleCount, 0);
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
