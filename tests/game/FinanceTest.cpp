/*
 * Tests Finance, which reads and changes the balances in the running game's record, by comparing
 * the value in memory, the stored record and the UI refreshes the fixture collects. A change
 * reaches storage only if its last argument asks for it, but sends an Earnings refresh either way.
 * Starting the game loads the record, fills in its accounts and saves it, so a test that needs a
 * certain save writes it first and then restarts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/Finance.h"
#include "tests/game/ProgressionTestScene.h"

namespace {

using engine::LogLevel;
using Orvik::Currency;
using Orvik::Finance;
using Orvik::GameData;
using Orvik::UIRefreshType;

class FinanceTest : public OrvikTest::ProgressionTestScene {};

TEST_F(FinanceTest, FirstRunWritesAFreshRecordWithBothBalancesAtZero) {
  // A save left from before would be loaded in place of a fresh record, so the test stops here if
  // there is one.
  ASSERT_FALSE(GameData::Agent::hasSavedData());
  StartGame();

  ASSERT_TRUE(std::filesystem::exists(GameData::Agent::savePath()));
  const GameData stored = Stored();
  EXPECT_EQ(stored.gameLevel, 1);
  EXPECT_EQ(stored.playerStartLevel, 1);
  ASSERT_TRUE(stored.accounts.has_value());
  std::vector<std::pair<Currency, int>> entries(stored.accounts->begin(), stored.accounts->end());
  EXPECT_EQ(entries, (std::vector<std::pair<Currency, int>>{{Currency::None, 0}, {Currency::Gold, 0}}));
  EXPECT_EQ(Finance::GetValue(Currency::Gold), 0);
}

TEST_F(FinanceTest, StartFillsAMissingOrEmptyMapAndKeepsStoredBalances) {
  struct Case {
    const char* name;
    std::optional<GameData::Accounts> accounts;
    int gold;
    size_t warnings;
  };
  // A map that is missing or empty is filled without a word, but one that holds just one of the
  // two entries is filled with a warning.
  const std::vector<Case> cases = {
      {"no map", std::nullopt, 0, 0},
      {"empty map", GameData::Accounts{}, 0, 0},
      {"gold only", GameData::Accounts{{Currency::Gold, 120}}, 120, 1},
      {"none only", GameData::Accounts{{Currency::None, 0}}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData record = GameData::Create();
    record.accounts = c.accounts;
    // A fresh record has level 1, so reading 4 back shows that start completed this record and did
    // not replace it.
    record.gameLevel = 4;
    WriteSave(record);
    engine::LogCapture log;
    RestartGame();

    const GameData stored = Stored();  // saved again on start
    ASSERT_TRUE(stored.accounts.has_value());
    EXPECT_EQ(stored.accounts->size(), 2u);
    EXPECT_EQ(stored.accounts->at(Currency::Gold), c.gold);
    EXPECT_EQ(stored.gameLevel, 4);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.warnings);
  }
}

TEST_F(FinanceTest, ACurrencyWithoutEntryReadsZeroAndChangesDoNothingButStillRefresh) {
  StartGame();
  // Start always puts both entries in, so a record without one has to be made by hand.
  data().accounts->erase(Currency::Gold);

  EXPECT_EQ(Finance::GetValue(Currency::Gold), 0);
  Finance::AddValue(Currency::Gold, 40, true);
  Finance::SetValue(Currency::Gold, 10, false);
  Finance::RemoveValue(Currency::Gold, 5, true);
  EXPECT_EQ(Finance::GetValue(Currency::Gold), 0);
  EXPECT_FALSE(data().accounts->contains(Currency::Gold));
  EXPECT_EQ(StoredGold(), 0);
  // Three calls, three refreshes, though none changed a balance. The list is not cleared, so the
  // call after the map is removed brings the count to 4.
  EXPECT_EQ(CountRefreshes(UIRefreshType::Earnings), 3);

  data().accounts.reset();
  Finance::AddValue(Currency::Gold, 40, true);
  EXPECT_EQ(Finance::GetValue(Currency::Gold), 0);
  EXPECT_EQ(CountRefreshes(UIRefreshType::Earnings), 4);
}

TEST_F(FinanceTest, EachChangeRefreshesEarningsOnceAndSavesOnlyWhenAsked) {
  struct Case {
    const char* name;
    void (*change)(Currency, int32_t, bool);
    int32_t value;
    bool shallSave;
    int expected;
  };
  const std::vector<Case> cases = {
      {"set saved", &Finance::SetValue, 70, true, 70},      {"set unsaved", &Finance::SetValue, 70, false, 70},
      {"add saved", &Finance::AddValue, 40, true, 140},     {"add unsaved", &Finance::AddValue, 40, false, 140},
      {"remove saved", &Finance::RemoveValue, 40, true, 60}, {"remove unsaved", &Finance::RemoveValue, 40, false, 60},
      {"stops at 0", &Finance::RemoveValue, 130, true, 0},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts from a stored 100, so an unsaved change shows as a new value in memory
    // beside 100 in storage. This call sends a refresh too, which is why the list is cleared after
    // it.
    Finance::SetValue(Currency::Gold, 100, true);
    refreshes.clear();

    c.change(Currency::Gold, c.value, c.shallSave);
    EXPECT_EQ(Finance::GetValue(Currency::Gold), c.expected);
    EXPECT_EQ(refreshes, std::vector<UIRefreshType>{UIRefreshType::Earnings});
    EXPECT_EQ(StoredGold(), c.shallSave ? c.expected : 100);
  }
}

// A balance is never saved where the next load would call it damaged.
TEST_F(FinanceTest, ABalanceOutsideWhatPlayCanReachStopsAtTheLimitWithAWarning) {
  StartGame();
  struct Case {
    const char* name;
    void (*change)(Currency, int32_t, bool);
    int32_t value;
    int expected;
  };
  // From 10 below the limit, adding 40 would pass it by 30. Adding INT_MAX would not fit in 32
  // bits at all, so the sum has to be limited before it is stored as one.
  const std::vector<Case> cases = {
      {"past the most", &Finance::AddValue, 40, GameData::maxBalance},
      {"past the 32-bit range", &Finance::AddValue, INT_MAX, GameData::maxBalance},
      {"below 0", &Finance::RemoveValue, INT_MAX, 0},
      {"set negative", &Finance::SetValue, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting value lies within the limits, and the log capture opens after it, so the one
    // warning comes from the change under test.
    Finance::SetValue(Currency::Gold, GameData::maxBalance - 10, false);
    engine::LogCapture log;
    c.change(Currency::Gold, c.value, true);
    EXPECT_EQ(Finance::GetValue(Currency::Gold), c.expected);
    // The limited value is also what gets saved, not the one asked for.
    EXPECT_EQ(StoredGold(), c.expected);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  }
}

}  // namespace
