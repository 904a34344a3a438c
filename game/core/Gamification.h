#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/battle/characters/Character.h"
#include "game/core/BattleResult.h"

namespace Orvik {

class CharacterSettings;
class Finance;
class GameData;
class GameSettings;

// Owner of the progression rules: what a battle earns, what a card costs, when
// the player's start level rises, and how fast a character moves and how many
// points it needs at each battle level.
//
// The Agent mends values play cannot reach when it loads the record. What
// depends on the settings (a start level above maxCharacterLevel, after a
// table lost characters) stays as stored: it is reported once per load with a
// warning line and clamped where this component reads it, as is any value
// outside its range in memory.
class Gamification : public engine::Behaviour {
 public:
  static inline Gamification* Instance = nullptr;

  static constexpr int purchaseUpgradeGold = 40;
  static constexpr int battleEarningStep = 40;
  // Time between the card that completes a set and the start-level upgrade.
  static constexpr float upgradeEffectsDelay = 0.35f;

  GameSettings* gameSettings = nullptr;  // designer-set
  // The Agent's record, fixed on creation (GameData::Agent::Init).
  GameData* gameData = nullptr;
  std::unique_ptr<Finance> finance;
  int sessionBattleCount = 0;
  // Engine time at which the battle clock started; 0 while no battle runs.
  float battleStartTime = 0.0f;
  // Movement speed per battle level, indexed by level - 1.
  std::vector<float> characterSpeeds;

  Gamification();
  ~Gamification() override;

  int playerStartLevel() const;
  int gameLevel() const;
  int purchaseCount() const;
  int battleCount() const;
  // Cards to buy for the next start level.
  int purchaseCountToUpgrade() const;
  int purchaseUpgradeCost() const { return purchaseUpgradeGold; }
  float playerUpgradeProgress() const;
  int maxCharacterLevel() const;
  bool playerLevelMaxed() const;
  const Character::Meta& playerMeta() const;
  std::string playerCharacterName() const;
  bool canAffordUpgrade() const;

  // metas[level - 1]; a level without a meta logs an error and gives an empty
  // meta.
  const Character::Meta& GetCharacterMeta(int level) const;
  std::string GetCharacterName(int level) const;
  // "007-" and the meta's name without blanks, for level 7.
  std::string GetCharacterPrefabName(int level) const;
  // Points needed to leave the battle level; 0 at maxBattleLevel and above.
  int TargetPoint(int battleLevel) const;
  float GetCharacterSpeed(int battleLevel) const;
  // 40, plus 40 when the player survived, plus 40 when it ranks first.
  int CalculateBattleEarning() const;

  // Buys one card when the gold pays for it (else a warning line and
  // nothing); the card that completes a set raises the start level 0.35 s
  // later, under the tap blocker.
  void PurchaseUpgradeHandler();
  // Reports and books a finished battle (Win, Survive or Fail; any other
  // value is refused with a warning line).
  void DidCompleteBattle(BattleResult battleResult);

  // The character table in use (an empty one, with an error line at
  // creation, when no settings asset is set).
  const CharacterSettings& character() const;

  // Forgets the instance, for tests.
  static void ResetStatics() { Instance = nullptr; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine UpgradeEffects();
  void BuildCharacterSpeeds();
  void WarnAboutStoredValues() const;

  engine::RoutineHandle _upgradeEffects;
};

}  // namespace Orvik
