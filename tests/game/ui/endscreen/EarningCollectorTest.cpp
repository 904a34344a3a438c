/*
 * Tests the gold collector apart from the end screen's own flow: how an amount is split into
 * coins, when the coins launch and land, and what is paid, saved and announced along the way.
 * Collect prepares the coins and later frames launch them, so most tests call it and then tick
 * until the completion event shows up in earningEvents. That list is also the stop signal of the
 * waiting loops, so a test that collects twice has to clear it in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Currency.h"
#include "game/core/Finance.h"
#include "game/ui/EarningCollector.h"
#include "game/ui/EarningCollectorItem.h"
#include "game/ui/EarningCollectorListener.h"
#include "game/ui/EarningsController.h"
#include "tests/game/ui/endscreen/EndScreenTestScene.h"

namespace OrvikTest {
namespace {

using Orvik::Currency;
using Orvik::EarningCollectionEventType;
using Orvik::Finance;
using Orvik::GameEventType;

// Counts the completion calls, so a test can tell one notification from several.
class CountingListener : public Orvik::EarningCollectorListener {
 public:
  void DidCompleteCollection() override { ++completions; }
  int completions = 0;
};

class EarningCollectorTest : public EndScreenTestScene {
 protected:
  void SetUp() override {
    StartEndScreen();
    // Tests that need another maxItemCount set it after this frame, so that their value is the one
    // in force.
    Tick();  // the collector's first frame fixes maxItemCount
    // No end screen is opened in these tests, so the event sent on completion is chosen here.
    collector->completeEvent = EarningCollectionEventType::DidCompleteLevelEndEarnings;
  }

  // Ticks until the collection completes; the game time of every landing.
  std::vector<float> CollectAndWatchLandings(int maxFrames = 600) {
    // A landing is recognised by a change in the gold, so coins landing in the same frame count as
    // one. With earningEvents already filled the loop does not run at all, and maxFrames ends it
    // if the collection never completes.
    std::vector<float> landings;
    int gold = Finance::GetValue(Currency::Gold);
    for (int frame = 0; frame < maxFrames && earningEvents.empty(); ++frame) {
      Tick();
      if (Finance::GetValue(Currency::Gold) != gold) {
        gold = Finance::GetValue(Currency::Gold);
        landings.push_back(engine::Time::time());
      }
    }
    return landings;
  }
};

TEST_F(EarningCollectorTest, AnAmountIsSplitIntoAtMostTheMaximumOfCoinsSmallestFirst) {
  struct Case {
    int earning;
    int multiplier;
    int maxItems;
    std::vector<int> coins;
  };
  const std::vector<int> tenOf4(10, 4), tenOf12(10, 12), sevenOf1(7, 1), thirtyOf1(30, 1);
  // 95 over ten coins is 9 each with 5 left over, and the last coin takes the rest: nine coins of
  // 9 make 81, plus 14 is 95.
  std::vector<int> ninety5(9, 9);
  ninety5.push_back(14);
  // An amount below the maximum becomes coins of 1, as with 7. The maximum does not cap the
  // multiplied total: 10 x 3 gives thirty coins of 1 although maxItems is 10.
  const Case cases[] = {
      {40, 1, 10, tenOf4}, {120, 1, 10, tenOf12}, {7, 1, 10, sevenOf1},
      {95, 1, 10, ninety5}, {10, 3, 10, thirtyOf1}, {10, 1, 3, {3, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.earning) + " x " + std::to_string(c.multiplier));
    // No frame passes between the cases, so the coins of the previous one are removed by hand.
    collector->earnings.clear();
    collector->maxItemCount = c.maxItems;
    collector->Collect(c.earning, c.multiplier);
    EXPECT_EQ(collector->earnings, c.coins);
    EXPECT_EQ(collector->totalEarning, c.earning * c.multiplier);
  }
}

TEST_F(EarningCollectorTest, FortyGoldLandsAsTenCoinsUnderTheTapBlockerAndSavesWithTheLastCoin) {
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<CountingListener>();
  collector->listener = listener;
  const int before = Finance::GetValue(Currency::Gold);
  const int storedBefore = StoredGold();
  gameEvents.clear();

  collector->Collect(40);
  EXPECT_EQ(CountEvents(GameEventType::ActivateTapBlocker), 1);
  // This frame launches the first coin, so its time is the base for the landing times below.
  Tick();
  const float firstLaunch = engine::Time::time();
  std::vector<int> storedWhileFlying;
  std::vector<float> landings;
  int gold = before;
  // The loop is written out here instead of using CollectAndWatchLandings because it also checks
  // the size of each step and what is stored at that moment.
  for (int frame = 0; frame < 600 && earningEvents.empty(); ++frame) {
    Tick();
    if (Finance::GetValue(Currency::Gold) != gold) {
      EXPECT_EQ(Finance::GetValue(Currency::Gold) - gold, 4);
      gold = Finance::GetValue(Currency::Gold);
      landings.push_back(engine::Time::time());
      // The tenth landing is left out since that one does save, which leaves nine samples to
      // compare.
      if (landings.size() < 10) storedWhileFlying.push_back(StoredGold());
    }
  }
  ASSERT_EQ(landings.size(), 10u);
  EXPECT_EQ(gold, before + 40);
  EXPECT_EQ(storedWhileFlying, std::vector<int>(9, storedBefore)) << "only the last coin saves";
  EXPECT_EQ(StoredGold(), storedBefore + 40);

  // One frame of slack either way: launches wait for a frame after the interval.
  const float frame = static_cast<float>(kFrame);
  EXPECT_NEAR(landings.front() - firstLaunch, Orvik::EarningCollectorItem::moveTime, frame + 1e-4f);
  for (size_t i = 1; i < landings.size(); ++i) EXPECT_NEAR(landings[i] - landings[i - 1], 0.1f, frame + 1e-4f);
  // Ten coins have nine intervals of 0.1 s between them, and the remaining 0.25 s is the flight of
  // one coin. Each launch can slip by up to a frame, hence the wider tolerance.
  EXPECT_NEAR(landings.back() - firstLaunch, 1.15f, 10 * frame);

  EXPECT_EQ(earningEvents, std::vector<EarningCollectionEventType>{EarningCollectionEventType::DidCompleteLevelEndEarnings});
  EXPECT_EQ(listener->completions, 1);
  EXPECT_EQ(CountEvents(GameEventType::DeactivateTapBlocker), 1);
  // The blocker is lifted last, after every other game event of the collection.
  EXPECT_EQ(gameEvents.back(), GameEventType::DeactivateTapBlocker);
}

TEST_F(EarningCollectorTest, LandedCoinsArePooledAndReusedByTheNextCollection) {
  collector->Collect(40);
  CollectAndWatchLandings();
  // A coin that has landed flies again within the same collection.
  const size_t coins = collector->transform()->children().size();
  EXPECT_GT(coins, 0u);
  // A flight takes about 0.25 s and a coin leaves every 0.1 s, so only a few are in the air
  // together and ten launches need fewer than ten objects.
  EXPECT_LT(coins, 10u);
  // Every coin object ever made is back in the pool once the collection has completed.
  EXPECT_EQ(collector->itemPool.size(), coins);
  for (engine::Transform* coin : collector->transform()->children()) EXPECT_FALSE(coin->gameObject()->activeSelf());

  // Without this the next wait would return at once, before any coin had flown.
  earningEvents.clear();
  const int before = Finance::GetValue(Currency::Gold);
  collector->Collect(120);
  CollectAndWatchLandings();
  EXPECT_EQ(Finance::GetValue(Currency::Gold), before + 120);
  // The second run also sends ten coins, so it needs no more objects than the first one left
  // behind.
  EXPECT_EQ(collector->transform()->children().size(), coins);
}

TEST_F(EarningCollectorTest, ALimitedDeliveryOfManyCoinsShortensTheInterval) {
  collector->maxItemCount = 100;
  collector->Collect(100);
  EXPECT_FLOAT_EQ(collector->deliveryFreq, 0.1f) << "no limit set";

  collector->earnings.clear();
  collector->limitDeliveryDuration = true;
  collector->deliverySpeed = 1.0f;
  // A hundred coins at 0.1 s would take 10 s; the 5 s cap halves the interval to 0.05 s.
  collector->Collect(100);
  EXPECT_FLOAT_EQ(collector->deliveryFreq, 0.05f);

  collector->earnings.clear();
  collector->Collect(40);  // 10 coins take 1 s, under the 5 s cap
  // The interval is worked out anew for each collection, so the shortened 0.05 s does not carry
  // over. With maxItemCount still at 100, 40 gold makes forty coins and 4 s, which is under the
  // cap.
  EXPECT_FLOAT_EQ(collector->deliveryFreq, 0.1f);
}

TEST_F(EarningCollectorTest, ACollectorThatLeavesTheTapBlockerAloneSendsNoBlockerEvents) {
  collector->disableTapBlocker = true;
  gameEvents.clear();
  const int before = Finance::GetValue(Currency::Gold);
  collector->Collect(30, 3);
  CollectAndWatchLandings();
  EXPECT_EQ(Finance::GetValue(Currency::Gold), before + 90);
  EXPECT_EQ(CountEvents(GameEventType::ActivateTapBlocker), 0);
  EXPECT_EQ(CountEvents(GameEventType::DeactivateTapBlocker), 0);
  EXPECT_EQ(earningEvents.size(), 1u);
}

TEST_F(EarningCollectorTest, NothingToCollectCompletesAtOnceWithoutRaisingTheBlocker) {
  engine::LogCapture log;
  gameEvents.clear();
  collector->Collect(0);
  EXPECT_TRUE(collector->earnings.empty());
  EXPECT_EQ(CountEvents(GameEventType::ActivateTapBlocker), 0);
  EXPECT_EQ(CountEvents(GameEventType::DeactivateTapBlocker), 0);
  // No frame has passed since Collect, so the event was sent from within the call itself.
  EXPECT_EQ(earningEvents.size(), 1u) << "the end screen must still be able to close the battle";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "EarningCollector: GoldCollector was asked to collect 0 x 1; no coin is sent"));
}

TEST_F(EarningCollectorTest, TheRemainingLabelCountsDownAsCoinsLaunch) {
  collector->collectionLabel = Label(collector->transform(), "Remaining");
  collector->Collect(95);
  Tick();
  // The label drops when a coin launches, not when it lands: the first coin carries 9, and 95 - 9
  // is 86.
  EXPECT_EQ(collector->collectionLabel->text(), "86");
  CollectAndWatchLandings();
  EXPECT_EQ(collector->collectionLabel->text(), "0");
}

TEST_F(EarningCollectorTest, WithoutACoinTemplateTheGoldIsStillPaidAndTheCollectionCompletes) {
  collector->prefab = nullptr;
  engine::LogCapture log;
  const int before = Finance::GetValue(Currency::Gold);
  collector->Collect(40);
  CollectAndWatchLandings();
  EXPECT_EQ(Finance::GetValue(Currency::Gold), before + 40);
  // The stored amount is checked too, so the last payment must save even when no coin object
  // exists.
  EXPECT_EQ(StoredGold(), before + 40);
  EXPECT_EQ(earningEvents.size(), 1u);
}

TEST_F(EarningCollectorTest, TheGoldLabelShowsTheShortenedGold) {
  engine::GameObject* panel = engine::GameObject::Create("Golds");
  panel->SetActive(false);
  auto* label = engine::GameObject::Create("GoldLabel")->AddComponent<Orvik::EarningsController>();
  label->golds = panel;
  label->goldTxt = Label(label->transform(), "GoldTxt");
  // The panel starts switched off and is assigned after the component was added, so it is this
  // frame that turns it on.
  Tick();
  EXPECT_TRUE(panel->activeSelf());
  // 9999 is still written in full. 12345 shows two decimals and the final 5 does not round them
  // up.
  const std::pair<int, std::string> cases[] = {{40, "40"}, {9999, "9999"}, {12345, "12.34K"}, {2500000, "2.50M"}};
  for (const auto& [gold, shown] : cases) {
    Finance::SetValue(Currency::Gold, gold, false);
    label->Refresh();
    EXPECT_EQ(label->goldTxt->text(), shown) << gold;
  }
}

}  // namespace
}  // namespace OrvikTest
