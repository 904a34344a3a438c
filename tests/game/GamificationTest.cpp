/*
 * Plays the progression rules of Gamification in a small scene: cards bought with gold, the
 * delayed upgrade they lead to, battle earnings, target points, speeds and names. A typical test
 * starts the game, alters data() or the gold in memory, calls a method on gamification, lets time
 * tick and then compares memory, the save file, the recorded events or the captured log. A save
 * written by WriteSave has to be in place before StartGame, which loads it. The expected numbers
 * follow from the scene's table of four start levels and five battle levels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/Finance.h"
#include "tests/game/ProgressionTestScene.h"

namespace {

using engine::LogLevel;
using Orvik::Character;
using Orvik::Currency;
using Orvik::Finance;
using Orvik::GameData;
using Orvik::GameEventType;
using Orvik::UIRefreshType;

class GamificationTest : public OrvikTest::ProgressionTestScene {};

TEST_F(GamificationTest, CardsNeededPerStartLevelFollowUpgradeCounts) {
  StartGame();
  // The table lists two counts, 3 and 5. Start levels beyond the list take the last count, so
  // levels 2 to 4 need 5 cards.
  const std::vector<std::pair<int, int>> cases = {{1, 3}, {2, 5}, {3, 5}, {4, 5}};
  for (const auto& [startLevel, needed] : cases) {
    data().playerStartLevel = startLevel;
    EXPECT_EQ(gamification->purchaseCountToUpgrade(), needed) << "start level " << startLevel;
  }
  data().playerStartLevel = 2;
  data().purchaseCount = 2;
  EXPECT_FLOAT_EQ(gamification->playerUpgradeProgress(), 0.4f);
}

TEST_F(GamificationTest, TheCardCompletingASetUpgradesThePlayer035SecondsLaterUnderTheTapBlocker) {
  StartGame();
  Finance::SetValue(Currency::Gold, 120, true);

  gamification->PurchaseUpgradeHandler();
  gamification->PurchaseUpgradeHandler();
  EXPECT_EQ(StoredGold(), 40);  // a card that does not complete the set saves
  EXPECT_EQ(Stored().purchaseCount, 2);
  EXPECT_TRUE(gameEvents.empty());

  gamification->PurchaseUpgradeHandler();
  EXPECT_EQ(gameEvents, std::vector<GameEventType>{GameEventType::ActivateTapBlocker});
  EXPECT_EQ(gamification->playerStartLevel(), 1);
  EXPECT_EQ(Finance::GetValue(Currency::Gold), 0);
  EXPECT_EQ(StoredGold(), 40);  // the completing card waits for the upgrade to save

  // The delay is 0.35 s. At 60 ticks a second, 20 ticks fall just short of it and the 2 more below
  // pass it, which pins the upgrade between the two.
  Tick(20);  // 0.333 s
  EXPECT_EQ(gamification->playerStartLevel(), 1);
  EXPECT_EQ(CountEvents(GameEventType::DeactivateTapBlocker), 0);
  EXPECT_EQ(CountRefreshes(UIRefreshType::DidUpgradeCharacter), 0);

  Tick(2);  // 0.367 s
  EXPECT_EQ(gamification->playerStartLevel(), 2);
  EXPECT_EQ(gameEvents,
            (std::vector<GameEventType>{GameEventType::ActivateTapBlocker, GameEventType::DeactivateTapBlocker}));
  EXPECT_EQ(CountRefreshes(UIRefreshType::DidUpgradeCharacter), 1);
  const GameData stored = Stored();
  EXPECT_EQ(stored.playerStartLevel, 2);
  EXPECT_EQ(stored.purchaseCount, 0);
  EXPECT_EQ(stored.accounts->at(Currency::Gold), 0);
  EXPECT_EQ(gamification->purchaseCountToUpgrade(), 5);

  // Restarting drops the data in memory, so the values below come from the save file.
  RestartGame();
  EXPECT_EQ(gamification->playerStartLevel(), 2);
  EXPECT_EQ(Finance::GetValue(Currency::Gold), 0);
}

// The character manager's stand-in notes each asset request in a debug line.
std::vector<std::string> AssetRequests(const engine::LogCapture& log) {
  std::vector<std::string> requests;
  for (const std::string& text : log.Texts(LogLevel::Debug)) {
    if (text.find("CharacterManager.") != std::string::npos) requests.push_back(text);
  }
  return requests;
}

TEST_F(GamificationTest, AnUpgradeHeatsTheLevelAheadWhileOneIsLeftThenCools) {
  // One asset upgrade level: the level ahead is the new start level + 1, of 4.
  struct Case {
    int startLevel;
    std::vector<std::string> requests;
  };
  const std::vector<Case> cases = {
      {1, {"CharacterManager.HeatCharacterAsset 3", "CharacterManager.CoolCharacterAssets"}},
      {2, {"CharacterManager.HeatCharacterAsset 4", "CharacterManager.CoolCharacterAssets"}},
      {3, {"CharacterManager.CoolCharacterAssets"}},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startLevel);
    data().playerStartLevel = c.startLevel;
    // One card short of the set, so the single purchase below completes it: 2 of 3 at start level
    // 1, 4 of 5 at levels 2 and 3.
    data().purchaseCount = gamification->purchaseCountToUpgrade() - 1;
    Finance::SetValue(Currency::Gold, 40, false);
    engine::LogCapture log;
    gamification->PurchaseUpgradeHandler();
    // 0.4 s is past the 0.35 s delay, so the upgrade has run by the next line. From start level 3
    // the new level is 4 and the level ahead would be 5, past the table, so nothing is heated.
    TickSeconds(0.4);
    EXPECT_EQ(gamification->playerStartLevel(), c.startLevel + 1);
    EXPECT_EQ(AssetRequests(log), c.requests);
  }
}

TEST_F(GamificationTest, OnlyACompletedBattleCoolsTheCharacterAssets) {
  StartGame();
  const std::vector<std::pair<Orvik::BattleResult, size_t>> cases = {
      {Orvik::BattleResult::Win, 1}, {Orvik::BattleResult::Survive, 1}, {Orvik::BattleResult::Fail, 0}};
  for (const auto& [result, cools] : cases) {
    engine::LogCapture log;
    gamification->DidCompleteBattle(result);
    EXPECT_EQ(AssetRequests(log).size(), cools) << static_cast<int>(result);
  }
}

TEST_F(GamificationTest, NoCardIsSoldWhileAnUpgradeIsUnderWay) {
  StartGame();
  data().purchaseCount = 2;
  // Gold for two cards, so the refusal of the second purchase cannot come from a lack of gold.
  Finance::SetValue(Currency::Gold, 80, false);
  gamification->PurchaseUpgradeHandler();
  engine::LogCapture log;
  gamification->PurchaseUpgradeHandler();
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  TickSeconds(0.4);
  EXPECT_EQ(gamification->playerStartLevel(), 2);
  EXPECT_EQ(Stored().accounts->at(Currency::Gold), 40);
}

TEST_F(GamificationTest, AStoredCardCountPastALoweredSetCompletesItWithTheNextCard) {
  GameData record = GameData::Create();
  record.purchaseCount = 7;  // more than the 3 cards start level 1 needs
  WriteSave(record);
  StartGame();
  Finance::SetValue(Currency::Gold, 40, false);
  // This card makes 8, which a test for exactly 3 would miss: the set has to complete at 3 or
  // more. The count then goes to 0, with no surplus carried over to level 2.
  gamification->PurchaseUpgradeHandler();
  TickSeconds(0.4);
  EXPECT_EQ(gamification->playerStartLevel(), 2);
  EXPECT_EQ(gamification->purchaseCount(), 0);
}

TEST_F(GamificationTest, BattleEarningIs40PlusSurvivalPlusFirstPlace) {
  StartGame();
  struct Case {
    Character::State state;
    int rank;
    int earning;
  };
  // Survive and first place each add 40 to the base of 40. Run in first place gives 40 + 40 = 80,
  // so Run does not count as survival.
  const std::vector<Case> cases = {{Character::State::Die, 3, 40},
                                   {Character::State::Die, 1, 80},
                                   {Character::State::Survive, 2, 80},
                                   {Character::State::Survive, 1, 120},
                                   {Character::State::Run, 1, 80}};
  for (const Case& c : cases) {
    player().ResetState();  // Die and Survive are final: each case starts afresh
    player().state(c.state);
    player().rank.value = c.rank;
    EXPECT_EQ(gamification->CalculateBattleEarning(), c.earning)
        << "state " << static_cast<int>(c.state) << " rank " << c.rank;
  }
}

TEST_F(GamificationTest, TargetPointsEndAtTheHighestBattleLevel) {
  StartGame();
  // Points are looked up by battle level minus one: level 4 reads the fourth entry, 40. Level 5 is
  // the highest and has no next target, so it and level 6 give 0.
  const std::vector<std::pair<int, int>> cases = {{1, 10}, {2, 20}, {4, 40}, {5, 0}, {6, 0}};
  for (const auto& [battleLevel, points] : cases) {
    EXPECT_EQ(gamification->TargetPoint(battleLevel), points) << "battle level " << battleLevel;
  }
}

TEST_F(GamificationTest, SpeedsRunFromMinToMaxWithGrowingSteps) {
  StartGame();
  const std::vector<float>& speeds = gamification->characterSpeeds;
  ASSERT_EQ(speeds.size(), 5u);
  EXPECT_FLOAT_EQ(gamification->GetCharacterSpeed(1), 4.0f);
  EXPECT_FLOAT_EQ(gamification->GetCharacterSpeed(5), 10.0f);
  // Starts at the third level because two neighbouring steps are compared. Together with the
  // positive first step checked below, growing steps mean the speeds rise throughout.
  for (size_t i = 2; i < speeds.size(); ++i) {
    EXPECT_GT(speeds[i] - speeds[i - 1], speeds[i - 1] - speeds[i - 2]) << "step to level " << i + 1;
  }
  EXPECT_GT(speeds[1], speeds[0]);
}

TEST_F(GamificationTest, OneBattleLevelMovesAtMinSpeedInsteadOfDividingByZero) {
  // Both tables are altered because initialVersionNum decides which one applies. This has to
  // happen before StartGame, which hands the settings to Gamification. With one level there are 0
  // steps to spread the speed range over, so the list holds just minSpeed.
  for (auto& table : settings.characterSettings) table.maxBattleLevel = 1;
  StartGame();
  EXPECT_EQ(gamification->characterSpeeds, std::vector<float>{4.0f});
}

TEST_F(GamificationTest, CharacterNamesAndTheMaxedStartLevel) {
  StartGame();
  EXPECT_EQ(gamification->maxCharacterLevel(), 4);
  EXPECT_EQ(gamification->GetCharacterPrefabName(2), "002-BigDog");
  EXPECT_EQ(gamification->GetCharacterName(3), "Grey Wolf");
  data().playerStartLevel = 3;
  EXPECT_FALSE(gamification->playerLevelMaxed());
  EXPECT_EQ(gamification->playerCharacterName(), "Grey Wolf");
  data().playerStartLevel = 4;
  EXPECT_TRUE(gamification->playerLevelMaxed());

  engine::LogCapture log;
  EXPECT_EQ(gamification->GetCharacterName(5), "");
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(GamificationTest, AffordingACardNeeds40Gold) {
  StartGame();
  Finance::SetValue(Currency::Gold, 39, false);
  EXPECT_FALSE(gamification->canAffordUpgrade());
  Finance::SetValue(Currency::Gold, 40, false);
  EXPECT_TRUE(gamification->canAffordUpgrade());
}

TEST_F(GamificationTest, AStartLevelPastTheTableIsClampedWhereReadWithOneWarning) {
  GameData record = GameData::Create();
  record.playerStartLevel = 9;
  WriteSave(record);
  {
    engine::LogCapture log;
    StartGame();
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  }
  EXPECT_EQ(gamification->playerStartLevel(), 4);
  EXPECT_TRUE(gamification->playerLevelMaxed());
  EXPECT_EQ(gamification->playerCharacterName(), "Old Bear");
  EXPECT_EQ(Stored().playerStartLevel, 9);  // a table may grow again: the record keeps it

  // Values changed in memory are clamped where read too.
  data().gameLevel = -2;
  data().battleCount = GameData::maxCount + 5;
  EXPECT_EQ(gamification->gameLevel(), 1);
  EXPECT_EQ(gamification->battleCount(), GameData::maxCount);

  // The counter-check: a record within its ranges starts without a warning, so the warning above
  // comes from the clamping.
  GameData clean = GameData::Create();
  WriteSave(clean);
  engine::LogCapture cleanLog;
  RestartGame();
  EXPECT_TRUE(cleanLog.Texts(LogLevel::Warning).empty());
}

TEST_F(GamificationTest, ACardTheGoldDoesNotPayForIsNotBought) {
  StartGame();
  Finance::SetValue(Currency::Gold, 39, true);
  engine::LogCapture log;
  gamification->PurchaseUpgradeHandler();
  EXPECT_EQ(Finance::GetValue(Currency::Gold), 39);
  EXPECT_EQ(data().purchaseCount, 0);
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(GamificationTest, RulesCountOnFromTheClampedValues) {
  StartGame();
  data().playerStartLevel = -3;
  data().gameLevel = 0;
  data().battleCount = -4;
  // The rules add to the clamped values: game level 0 counts as 1 and becomes 2, battle count -4
  // counts as 0 and becomes 1. Adding to the raw values would give 1 and -3.
  gamification->DidCompleteBattle(Orvik::BattleResult::Win);
  // Start level -3 counts as 1, which needs 3 cards, so 2 held and 1 bought complete the set and
  // give level 2.
  data().purchaseCount = 2;
  Finance::SetValue(Currency::Gold, 40, false);
  gamification->PurchaseUpgradeHandler();
  TickSeconds(0.4);
  const GameData stored = Stored();
  EXPECT_EQ(stored.gameLevel, 2);
  EXPECT_EQ(stored.battleCount, 1);
  EXPECT_EQ(stored.playerStartLevel, 2);
}

}  // namespace
