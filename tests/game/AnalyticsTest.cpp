/*
 * Checks which analytics lines the game sends, to which service and at what moment. The base scene
 * provides a recording client, and the tests compare its lines, in order, with exact JSON text
 * built by the helpers below. Some tests call Analytics directly; others go through gamification,
 * to show whether an event carries the values from before or after a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/BattleResult.h"
#include "game/core/Finance.h"
#include "game/services/Analytics.h"
#include "tests/game/ProgressionTestScene.h"

namespace {

using engine::LogLevel;
using Orvik::Analytics;
using Orvik::BattleResult;
using Orvik::Currency;
using Orvik::Finance;

using Lines = std::vector<std::string>;

// The progression set as the game-analytics line carries it.
std::string Progression(int level, int startLevel, int battleCount) {
  // The numbers go in as quoted strings: Progression(3, 2, 5) starts with "level":"3". Key order
  // matters, since lines are compared as text.
  return "{\"level\":\"" + std::to_string(level) + "\",\"playerStartLevel\":\"" + std::to_string(startLevel) +
         "\",\"battleCount\":\"" + std::to_string(battleCount) + "\",\"initialVersion\":\"1.2.0\"}";
}

std::string GameEvent(const std::string& name, const std::string& params) {
  // params is inserted as finished JSON, so it gets no quotes.
  return "{\"service\":\"gameAnalytics\",\"call\":\"NewCustomEvent\",\"name\":\"" + name + "\",\"params\":" + params +
         "}";
}

std::string SocialEvent(const std::string& name, const std::string& key, int level) {
  // Here the level is a bare number, unlike in the progression set, and its key depends on the
  // event.
  return "{\"service\":\"appEvents\",\"call\":\"LogAppEvent\",\"name\":\"" + name + "\",\"params\":{\"" + key +
         "\":" + std::to_string(level) + "}}";
}

class AnalyticsTest : public OrvikTest::ProgressionTestScene {
 protected:
  void SetUp() override {
    StartGame();
    // Three different numbers, so that swapped fields would show in an event.
    data().gameLevel = 3;
    data().playerStartLevel = 2;
    data().battleCount = 5;
    // Drops whatever start-up recorded, so a test sees its own events alone.
    analytics->lines.clear();
  }
};

TEST_F(AnalyticsTest, ProgressionEventsGoToBothServicesByResult) {
  struct Case {
    BattleResult result;
    Lines lines;
  };
  const std::string params = Progression(3, 2, 5);
  // Survive counts as a completed level just like Win, and None reports the start of a level.
  const std::vector<Case> cases = {
      {BattleResult::None, {GameEvent("LevelStarted", params), SocialEvent("level_start", "level", 3)}},
      {BattleResult::Win, {GameEvent("LevelCompleted", params), SocialEvent("fb_mobile_level_achieved", "fb_level", 3)}},
      {BattleResult::Survive,
       {GameEvent("LevelCompleted", params), SocialEvent("fb_mobile_level_achieved", "fb_level", 3)}},
      {BattleResult::Fail, {GameEvent("LevelFailed", params), SocialEvent("level_fail", "level", 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    analytics->lines.clear();
    Analytics::SendProgressionEvent(c.result);
    EXPECT_EQ(analytics->lines, c.lines);

    analytics->isInitialized = false;  // the game-analytics event still goes out
    analytics->lines.clear();
    Analytics::SendProgressionEvent(c.result);
    EXPECT_EQ(analytics->lines, Lines{c.lines[0]});
    // The recorder is shared by the cases, so the next one needs the flag back.
    analytics->isInitialized = true;
  }
}

TEST_F(AnalyticsTest, TheUpgradeEventGoesOnlyToGameAnalytics) {
  Analytics::SendCharacterUpgradeEvent();
  EXPECT_EQ(analytics->lines, Lines{GameEvent("CharUpgrade", Progression(3, 2, 5))});
}

TEST_F(AnalyticsTest, TheInitialVersionAttributeIsSentOncePerRun) {
  Analytics::SetCustomUserDataAttributes();
  Analytics::SetCustomUserDataAttributes();  // second battle preparation
  EXPECT_EQ(analytics->lines,
            Lines{"{\"service\":\"gameAnalytics\",\"call\":\"SetCustomUserDataAttribute\",\"key\":\"initialVersion\","
                  "\"value\":1200}"});
  EXPECT_TRUE(Analytics::didSetAttributes);
}

TEST_F(AnalyticsTest, ABattleResultIsReportedWithTheValuesOfTheBattleJustPlayed) {
  // The event carries level 3 and battle 5, although both have risen by one when the call returns,
  // so it must be sent before the counters move.
  gamification->DidCompleteBattle(BattleResult::Win);
  EXPECT_EQ(analytics->LinesOf("gameAnalytics"), Lines{GameEvent("LevelCompleted", Progression(3, 2, 5))});
  EXPECT_EQ(data().gameLevel, 4);
  EXPECT_EQ(data().battleCount, 6);
}

TEST_F(AnalyticsTest, TheUpgradeIsReportedAfterTheStartLevelRose) {
  data().purchaseCount = 4;  // start level 2 needs 5 cards
  Finance::SetValue(Currency::Gold, 40, false);
  // This is the fifth card, which lifts the start level from 2 to 3. Nothing is sent at once; the
  // event comes within the next 0.4 s and already carries the 3.
  gamification->PurchaseUpgradeHandler();
  EXPECT_TRUE(analytics->lines.empty());
  TickSeconds(0.4);
  EXPECT_EQ(analytics->lines, Lines{GameEvent("CharUpgrade", Progression(3, 3, 5))});
  EXPECT_EQ(Stored().playerStartLevel, 3);
}

TEST_F(AnalyticsTest, WithoutGameDataNothingIsSentAndAWarningSaysSo) {
  Orvik::GameData::Agent::ResetStatics();
  engine::LogCapture log;
  Analytics::SendProgressionEvent(BattleResult::Win);
  Analytics::SendCharacterUpgradeEvent();
  EXPECT_TRUE(analytics->lines.empty());
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
}

}  // namespace
