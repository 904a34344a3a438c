/*
 * Applies the progression rules to the loaded game record: it sells cards, raises the start level,
 * books finished battles and answers questions about levels, speeds and earnings. Awake has to run
 * first, because it publishes the instance, loads the record and fills the speed table that
 * GetCharacterSpeed reads. The level and count getters clamp on each read and leave the record
 * unchanged, so they give usable numbers even without a record. A purchase runs from the gold
 * check through the record to a delayed routine that upgrades the player and then adjusts the
 * character assets.
 */
#include "game/core/Gamification.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/CharacterSettings.h"
#include "game/core/EventManager.h"
#include "game/core/Finance.h"
#include "game/core/GameData.h"
#include "game/core/GameSettings.h"
#include "game/services/Analytics.h"
#include "game/services/Extensions.h"

namespace Orvik {
namespace {

// Without an EventManager the event is dropped with a warning, so the upgrade routine can still go
// on to raise the level.
void SendGameEvent(GameEventType eventType) {
  if (EventManager::Instance != nullptr) {
    EventManager::Instance->SendEvent(eventType);
  } else {
    engine::Log::Warning("Gamification: no EventManager; " + ToString(eventType) + " not sent");
  }
}

const Character::Meta& EmptyMeta() {
  // Static, so the reference GetCharacterMeta hands out for a bad level stays valid after the
  // call.
  static const Character::Meta empty;
  return empty;
}

}  // namespace

// Defined here, where Finance is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
Gamification::Gamification() = default;
Gamification::~Gamification() = default;

void Gamification::Awake() {
  if (Instance != nullptr && Instance != this) {
    // A duplicate leaves before loading anything, so its gameData stays null and its speed table
    // empty.
    engine::Destroy(this);
    return;
  }
  Instance = this;
  if (gameSettings == nullptr) engine::Log::Error("Gamification: no game settings asset is set");
  gameData = GameData::Agent::Init();
  if (gameData == nullptr) {
    engine::Log::Error("Gamification: no game data could be loaded or created");
  } else {
    finance = std::make_unique<Finance>();
    // Reads gameData without a null check, so it belongs in this branch.
    WarnAboutStoredValues();
  }
  // Depends on the settings alone, so it runs even when no record was loaded.
  BuildCharacterSpeeds();
}

void Gamification::OnDestroy() {
  // A duplicate removed by Awake must not unregister the live instance.
  if (Instance == this) Instance = nullptr;
}

const CharacterSettings& Gamification::character() const {
  if (gameSettings != nullptr) return gameSettings->character();
  static const CharacterSettings empty;
  return empty;
}

// The share of the way from minSpeed to maxSpeed is ((i - 1) / (n - 1))^1.25. With five levels,
// level 1 moves at minSpeed, level 3 at about 42% of the range (0.5^1.25) and level 5 at maxSpeed.
// The exponent above 1 makes the early steps smaller than the late ones.
void Gamification::BuildCharacterSpeeds() {
  const CharacterSettings& settings = character();
  const int n = settings.maxBattleLevel;
  // Cleared before the range check, so a bad maxBattleLevel leaves an empty table, which
  // GetCharacterSpeed answers with 0.
  characterSpeeds.clear();
  if (n < 1) {
    engine::Log::Error("Gamification: maxBattleLevel " + std::to_string(n) + " leaves no battle level to move at");
    return;
  }
  characterSpeeds.reserve(static_cast<size_t>(n));
  // With one battle level the curve has no span: it moves at minSpeed.
  const double span = n > 1 ? std::pow(static_cast<double>(n - 1), 1.25) : 1.0;
  for (int i = 1; i <= n; ++i) {
    const double step = std::pow(static_cast<double>(i - 1), 1.25) / span;
    characterSpeeds.push_back(
        static_cast<float>(settings.minSpeed + (settings.maxSpeed - settings.minSpeed) * step));
  }
}

// Compares each raw field with its clamped value; a difference means the stored one is out of
// range. It only reports and changes nothing in the record.
void Gamification::WarnAboutStoredValues() const {
  const auto warn = [](const std::string& field, int stored, int used) {
    engine::Log::Warning("GameData: stored " + field + " " + std::to_string(stored) + " is out of range; using " +
                         std::to_string(used));
  };
  if (gameData->playerStartLevel != playerStartLevel()) {
    warn("playerStartLevel", gameData->playerStartLevel, playerStartLevel());
  }
  if (gameData->gameLevel != gameLevel()) warn("gameLevel", gameData->gameLevel, gameLevel());
  if (gameData->purchaseCount != purchaseCount()) warn("purchaseCount", gameData->purchaseCount, purchaseCount());
  if (gameData->battleCount != battleCount()) warn("battleCount", gameData->battleCount, battleCount());
  // This count has no clamping getter here, so the range is applied in place.
  const int arenaBattleCount = std::clamp(gameData->arenaBattleCount, 0, GameData::maxCount);
  if (gameData->arenaBattleCount != arenaBattleCount) warn("arenaBattleCount", gameData->arenaBattleCount, arenaBattleCount);
}

int Gamification::playerStartLevel() const {
  const int stored = gameData != nullptr ? gameData->playerStartLevel : 1;
  // The inner max keeps the upper bound at 1 or more when the table is empty; std::clamp is
  // undefined when the bounds cross. A stored 12 with 10 characters reads as 10, and with none as
  // 1.
  return std::clamp(stored, 1, std::max(1, maxCharacterLevel()));
}

int Gamification::gameLevel() const {
  return std::clamp(gameData != nullptr ? gameData->gameLevel : 1, 1, GameData::maxCount);
}

int Gamification::purchaseCount() const {
  return std::clamp(gameData != nullptr ? gameData->purchaseCount : 0, 0, GameData::maxCount);
}

int Gamification::battleCount() const {
  return std::clamp(gameData != nullptr ? gameData->battleCount : 0, 0, GameData::maxCount);
}

// Entries are indexed by start level - 1, and levels past the end reuse the last one. With counts
// {2, 3, 5}, level 2 needs 3 cards and level 7 needs 5.
int Gamification::purchaseCountToUpgrade() const {
  const std::vector<int>& counts = character().upgradeCounts;
  if (counts.empty()) return 1;
  const size_t index = static_cast<size_t>(playerStartLevel() - 1);
  return index < counts.size() ? counts[index] : counts.back();
}

float Gamification::playerUpgradeProgress() const {
  const int needed = purchaseCountToUpgrade();
  // A count of zero or less reads as full progress, which also keeps the division below from
  // dividing by zero.
  if (needed <= 0) return 1.0f;
  return static_cast<float>(purchaseCount()) / static_cast<float>(needed);
}

int Gamification::maxCharacterLevel() const { return static_cast<int>(character().metas.size()); }

// With an empty table this is true, since the start level is at least 1 and the maximum is 0.
bool Gamification::playerLevelMaxed() const { return playerStartLevel() >= maxCharacterLevel(); }

const Character::Meta& Gamification::playerMeta() const { return GetCharacterMeta(playerStartLevel()); }

std::string Gamification::playerCharacterName() const { return playerMeta().name; }

bool Gamification::canAffordUpgrade() const { return Finance::GetValue(Currency::Gold) >= purchaseUpgradeGold; }

const Character::Meta& Gamification::GetCharacterMeta(int level) const {
  const std::vector<Character::Meta>& metas = character().metas;
  // The test for levels below 1 comes first, so the cast to an unsigned type sees no negative
  // number.
  if (level < 1 || static_cast<size_t>(level) > metas.size()) {
    engine::Log::Error("Gamification: no character meta for level " + std::to_string(level));
    return EmptyMeta();
  }
  return metas[static_cast<size_t>(level - 1)];
}

std::string Gamification::GetCharacterName(int level) const { return GetCharacterMeta(level).name; }

std::string Gamification::GetCharacterPrefabName(int level) const {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", level);
  std::string name = GetCharacterName(level);
  // Only the space character is removed: level 7 named "Red Fox" becomes "007-RedFox".
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return std::string(number) + "-" + name;
}

int Gamification::TargetPoint(int battleLevel) const {
  const CharacterSettings& settings = character();
  // Tested before the table bounds, so targetPoints needs no entry for the last level. With
  // maxBattleLevel 5, levels 1 to 4 read entries 0 to 3, and level 5 gives 0 without an error.
  if (battleLevel >= settings.maxBattleLevel) return 0;
  if (battleLevel < 1 || static_cast<size_t>(battleLevel) > settings.targetPoints.size()) {
    engine::Log::Error("Gamification: no target points for battle level " + std::to_string(battleLevel));
    return 0;
  }
  return settings.targetPoints[static_cast<size_t>(battleLevel - 1)];
}

float Gamification::GetCharacterSpeed(int battleLevel) const {
  // Must come before the clamp below, whose bounds would cross at a count of 0.
  if (characterSpeeds.empty()) {
    engine::Log::Error("Gamification: no character speeds; battle level " + std::to_string(battleLevel) +
                       " does not move");
    return 0.0f;
  }
  const int count = static_cast<int>(characterSpeeds.size());
  if (battleLevel < 1 || battleLevel > count) {
    engine::Log::Error("Gamification: battle level " + std::to_string(battleLevel) + " is outside 1.." +
                       std::to_string(count) + "; using the nearest speed");
  }
  // With five speeds, level 0 reads the first entry and level 9 the last.
  return characterSpeeds[static_cast<size_t>(std::clamp(battleLevel, 1, count) - 1)];
}

int Gamification::CalculateBattleEarning() const {
  int earning = battleEarningStep;
  const Character* player = CharacterManager::Instance != nullptr ? CharacterManager::Instance->player : nullptr;
  if (player == nullptr) {
    engine::Log::Warning("Gamification: no player character; the battle earns the base gold");
    return earning;
  }
  // The two bonuses are independent: a survivor ranked first earns 120, one ranked third 80.
  if (player->state() == Character::State::Survive) earning += battleEarningStep;
  if (player->rank.value == 1) earning += battleEarningStep;
  return earning;
}

// All refusals come before the gold is taken, so a card that is not bought costs nothing.
void Gamification::PurchaseUpgradeHandler() {
  if (gameData == nullptr) {
    engine::Log::Error("Gamification: no game data; the card is not bought");
    return;
  }
  if (_upgradeEffects.isRunning()) {
    // The tap blocker keeps the board from selling now; a card bought anyway
    // would be wiped by the pending upgrade.
    engine::Log::Warning("Gamification: an upgrade is under way; the card is not bought");
    return;
  }
  if (!canAffordUpgrade()) {
    engine::Log::Warning("Gamification: " + std::to_string(Finance::GetValue(Currency::Gold)) +
                         " gold does not pay for a card; the card is not bought");
    return;
  }
  Finance::RemoveValue(Currency::Gold, purchaseUpgradeGold, false);
  // A true result starts the delayed upgrade; the handle kept here is what the isRunning check
  // above looks at on the next purchase.
  if (gameData->PurchaseUpgradeHandler()) _upgradeEffects = StartRoutine(UpgradeEffects());
}

engine::Routine Gamification::UpgradeEffects() {
  SendGameEvent(GameEventType::ActivateTapBlocker);
  co_await engine::Seconds{upgradeEffectsDelay};
  if (gameData != nullptr) gameData->UpgradePlayer(true);
  // Sent whether or not a record was there to upgrade, and before the early exit below, so the
  // blocker does not stay on.
  SendGameEvent(GameEventType::DeactivateTapBlocker);
  CharacterManager* characterManager = CharacterManager::Instance;
  if (characterManager == nullptr) co_return;
  // Read after UpgradePlayer, so it builds on the start level as it stands after the upgrade. At
  // start level 3 with an upgrade count of 4, level 7 is heated, provided the table has at least 7
  // characters.
  const int heatLevel = playerStartLevel() + character().battleCharacterUpgradeCount();
  if (maxCharacterLevel() >= heatLevel) characterManager->HeatCharacterAsset(heatLevel);
  characterManager->CoolCharacterAssets();
}

void Gamification::DidCompleteBattle(BattleResult battleResult) {
  // None is refused here because Analytics would report it as a battle start.
  if (battleResult != BattleResult::Win && battleResult != BattleResult::Survive &&
      battleResult != BattleResult::Fail) {
    engine::Log::Warning("Gamification: battle result " + std::to_string(static_cast<int32_t>(battleResult)) +
                         " is not a finished battle; nothing is booked");
    return;
  }
  if (gameData == nullptr) {
    engine::Log::Error("Gamification: no game data; the battle is not booked");
    return;
  }
  // Sent before the record books the battle, so the event carries the values from before the
  // booking.
  Analytics::SendProgressionEvent(battleResult);
  gameData->DidCompleteBattle(battleResult);
  // True for Win and Survive only; a failed battle leaves the character assets as they are.
  if (Extensions::Complete(battleResult) && CharacterManager::Instance != nullptr) {
    CharacterManager::Instance->CoolCharacterAssets();
  }
}

}  // namespace Orvik
