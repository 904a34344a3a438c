/*
 * Plays progression events through the shared test scene and checks what they do to the record,
 * mostly by reading it back from disk, which shows that the event itself saved. Battle results go
 * in through gamification, upgrades through the record's own methods. StartGame has to come before
 * either, and a prepared save has to be written before StartGame.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/BattleResult.h"
#include "tests/game/ProgressionTestScene.h"

namespace {

using engine::LogLevel;
using Orvik::BattleResult;
using Orvik::GameData;
using Orvik::UIRefreshType;

class GameDataProgressionTest : public OrvikTest::ProgressionTestScene {};

TEST_F(GameDataProgressionTest, ABattleResultIsBookedAndSaved) {
  struct Case {
    BattleResult result;
    int gameLevel;
    int arenaBattleCount;
  };
  const std::vector<Case> cases = {
      {BattleResult::Win, 4, 0},
      {BattleResult::Survive, 4, 0},
      {BattleResult::Fail, 3, 3},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // Starting values are set again for each case. From level 3 with 2 arena battles, Win and
    // Survive give level 4 and 0, while Fail keeps level 3 and gives 3; battleCount goes from 5 to
    // 6 in all three.
    data().gameLevel = 3;
    data().battleCount = 5;
    data().arenaBattleCount = 2;

    gamification->DidCompleteBattle(c.result);
    const GameData stored = Stored();
    EXPECT_EQ(stored.gameLevel, c.gameLevel);
    EXPECT_EQ(stored.arenaBattleCount, c.arenaBattleCount);
    EXPECT_EQ(stored.battleCount, 6);
  }
}

TEST_F(GameDataProgressionTest, CountersAtTheMostPlayCanReachStayThereAndLoadAgain) {
  GameData record = GameData::Create();
  record.gameLevel = GameData::maxCount;
  record.battleCount = GameData::maxCount;
  record.arenaBattleCount = GameData::maxCount;
  WriteSave(record);
  StartGame();
  // Fail comes first because it is the result that raises arenaBattleCount; a Win would reset that
  // counter and leave its limit untested.
  gamification->DidCompleteBattle(BattleResult::Fail);
  EXPECT_EQ(Stored().arenaBattleCount, GameData::maxCount);
  gamification->DidCompleteBattle(BattleResult::Win);
  const GameData stored = Stored();
  EXPECT_EQ(stored.gameLevel, GameData::maxCount);
  EXPECT_EQ(stored.battleCount, GameData::maxCount);
  // Adding one to INT_MAX would overflow, so the handler has to limit the count and bring it back
  // down to maxCount.
  data().purchaseCount = INT_MAX;
  EXPECT_TRUE(data().PurchaseUpgradeHandler());
  EXPECT_EQ(data().purchaseCount, GameData::maxCount);

  engine::LogCapture log;
  RestartGame();  // what was saved loads as it is
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  EXPECT_EQ(data().gameLevel, GameData::maxCount);
}

TEST_F(GameDataProgressionTest, AResultOfNoneIsNotABattleAndBooksNothing) {
  StartGame();
  // Drops what starting the game reported, so any line found later comes from the None result.
  analytics->lines.clear();
  engine::LogCapture log;
  gamification->DidCompleteBattle(BattleResult::None);
  EXPECT_EQ(Stored().battleCount, 0);
  EXPECT_EQ(data().arenaBattleCount, 0);
  EXPECT_TRUE(analytics->lines.empty());
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(GameDataProgressionTest, UpgradePlayerRaisesTheStartLevelClearsCardsAndSaves) {
  StartGame();
  // A non-zero count makes the reset visible: the upgrade takes it from 2 to 0 while the start
  // level goes from 1 to 2.
  data().purchaseCount = 2;
  data().UpgradePlayer(false);
  const GameData stored = Stored();
  EXPECT_EQ(stored.playerStartLevel, 2);
  EXPECT_EQ(stored.purchaseCount, 0);
  EXPECT_EQ(refreshes, std::vector<UIRefreshType>{UIRefreshType::DidUpgradeCharacter});
}

TEST_F(GameDataProgressionTest, ProgressionParamsListTheStoredValuesInOrder) {
  StartGame();
  data().gameLevel = 7;
  data().playerStartLevel = 3;
  data().battleCount = 11;
  const engine::AnalyticsParams expected = {
      {"level", "7"}, {"playerStartLevel", "3"}, {"battleCount", "11"}, {"initialVersion", "1.2.0"}};
  EXPECT_EQ(data().progressionParams(), expected);
}

}  // namespace
