/*
 * Plays complete rounds from the menu to the end screen and back, and checks the texts, the gold,
 * the save file and the order of game events. The helpers of MenuFlowScene force each outcome,
 * wait for the end screen and collect the coins; the three rounds run in one scene, so each starts
 * from the gold and battle count the last one left. A second test checks the references of the end
 * screen, its coins and the tutorial hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/services/Extensions.h"
#include "tests/game/e2e/MenuFlowScene.h"

namespace {

using engine::EventSystem;
using Orvik::GameEventType;
using Orvik::PopUpType;
using OrvikTest::Saved;

// Adds nothing but a suite name. isFirstTimePlayer stays false, so the tutorial is stored as
// complete and leaves the battle button free.
class EndScreenFlowTest : public OrvikTest::MenuFlowScene {};

TEST_F(EndScreenFlowTest, ThreeBattlesEndInAWinASurvivalAndAFailureAndPayTheirGoldCoinByCoin) {
  struct Case {
    const char* name;
    // Also selects the outcome below: 120 wins, 80 survives, anything else fails.
    int earning;
    const char* headline;
  };
  const Case cases[] = {{"win", 120, "YOU WIN"}, {"survival", 80, "YOU SURVIVED"}, {"failure", 40, "YOU FAILED"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int goldBefore = Orvik::Finance::GetValue(Orvik::Currency::Gold);
    // Read before the battle starts, so the first entry of the expected saves also shows that the
    // file stays unchanged until the coins are collected.
    const Saved savedBefore = ReadSave();
    // FlowEvents reads the whole log; without this, the second round would find the first round's
    // twelve flow events ahead of its own.
    gameEvents.clear();
    StartBattle();
    // Zero means the player did not fail; otherwise it holds the last place, and the checks below
    // branch on it.
    int failPlace = 0;
    if (c.earning == 120) {
      WinOnTime();
    } else if (c.earning == 80) {
      SurviveOnTime();
    } else {
      failPlace = FailLast();
    }
    WaitForEndScreen();

    EXPECT_EQ(endScreen->headerTxt->text(), c.headline);
    // A win and a survival share colour 0 and section 0; a failure uses index 1 of both.
    EXPECT_EQ(endScreen->headerTxt->color(), endScreen->resultColors[failPlace > 0 ? 1 : 0]);
    EXPECT_EQ(endScreen->earningTxt->text(), std::to_string(c.earning));
    EXPECT_EQ(endScreen->resultSections[0]->activeInHierarchy(), failPlace == 0);
    EXPECT_EQ(endScreen->resultSections[1]->activeInHierarchy(), failPlace > 0);
    if (failPlace > 0) {
      EXPECT_EQ(endScreen->failInfoTxt->text(), "Your rank was " + std::to_string(failPlace) +
                                                    Orvik::Extensions::Suffix(failPlace) +
                                                    "\nTry again & beat everyone!");
    } else {
      // One row is the player's, with its place.
      const auto& rows = endScreen->resultRanks;
      const auto own = std::find_if(rows.begin(), rows.end(),
                                    [](const Orvik::BattlResultRank* row) { return row->nameTxt->text() == "YOU"; });
      // Has to stop the test here, since the next line dereferences the iterator.
      ASSERT_NE(own, rows.end());
      EXPECT_EQ((*own)->rankTxt->text(), Orvik::BattlResultRank::RankText(player->rank.value));
      EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                              [](const Orvik::BattlResultRank* row) { return row->nameTxt->text() == "YOU"; }),
                1);
    }

    const std::vector<Saved> saves = CollectAndReturnToMenu();
    // Checks the gold in memory; the save file is compared separately below.
    EXPECT_EQ(Orvik::Finance::GetValue(Orvik::Currency::Gold), goldBefore + c.earning);
    // Written twice: the booked result, then the last coin's gold.
    const std::vector<Saved> expected = {savedBefore, {savedBefore.gold, savedBefore.battleCount + 1},
                                         {savedBefore.gold + c.earning, savedBefore.battleCount + 1}};
    // With 100 gold and 2 battles before a win, the file must go through {100, 2}, {100, 3} and
    // {220, 3}. The battle is counted before its gold arrives.
    EXPECT_EQ(saves, expected);
    // An elimination ends the battle through BattleComplete, while the other two outcomes send
    // BattleTimeout.
    const GameEventType end = failPlace > 0 ? GameEventType::BattleComplete : GameEventType::BattleTimeout;
    // The preparation, the post-battle pause and the coins each cover the screen.
    const std::vector<GameEventType> flow = {
        GameEventType::PrepareForBattle,   GameEventType::ActivateTapBlocker,   GameEventType::HideGameMenu,
        GameEventType::DeactivateTapBlocker, end,
        GameEventType::ActivateTapBlocker, GameEventType::ShowGameMenu,         GameEventType::DeactivateTapBlocker,
        GameEventType::HideBattleObjects,  GameEventType::ActivateTapBlocker,   GameEventType::DeactivateTapBlocker,
        GameEventType::CleanUpBattle,
    };
    // Compares the whole sequence, so a flow event that is missing, repeated or out of order fails
    // the round.
    EXPECT_EQ(FlowEvents(), flow);
  }
}

TEST_F(EndScreenFlowTest, TheSceneWiresTheEndScreenItsCoinsAndTheTutorialHand) {
  ASSERT_EQ(endScreen->earningCollectors.size(), 1u);
  const Orvik::EarningCollector* coins = endScreen->earningCollectors[0];
  ASSERT_NE(coins, nullptr);
  // Compares the transform itself, so the coins follow the label wherever the layout puts it.
  EXPECT_EQ(coins->target.get(), controller->goldTxt->transform()) << "the coins fly to the gold label";
  EXPECT_NE(coins->prefab, nullptr);
  EXPECT_EQ(coins->currency, Orvik::Currency::Gold);
  EXPECT_EQ(endScreen->resultColors.size(), 2u);
  EXPECT_EQ(endScreen->resultSections.size(), 2u);
  EXPECT_GE(endScreen->resultRanks.size(), manager->rankBoxes.size()) << "a row for every character";
  EXPECT_EQ(endScreen->noThanksBtn->gameObject()->name(), "NoThanksBtn");

  const Orvik::TutorialManager* tutorial = Orvik::TutorialManager::Instance;
  ASSERT_NE(tutorial, nullptr);
  ASSERT_NE(tutorial->thumb, nullptr);
  EXPECT_FALSE(tutorial->thumb->activeSelf());
  EXPECT_NE(tutorial->thumbContainer, nullptr);
  ASSERT_EQ(tutorial->types.size(), 3u);
  for (const Orvik::TutorialStep& step : tutorial->types) {
    ASSERT_TRUE(step.placement) << "no placement for the step of type " << static_cast<int>(step.type);
    // A placement is a child of the control it points at, so the parent's name tells which button
    // the step belongs to.
    const std::string button = step.placement->parent()->gameObject()->name();
    switch (step.type) {
      case Orvik::TutorialType::TapBattleButton: EXPECT_EQ(button, "BattleBtn"); break;
      case Orvik::TutorialType::TapBattleEarning: EXPECT_EQ(button, "NoThanksBtn"); break;
      case Orvik::TutorialType::PurchaseCard: EXPECT_EQ(button, "CardPurchaseBtn"); break;
      default: ADD_FAILURE() << "a step of no type";
    }
  }
  // The hand never takes a tap from the control it points at.
  for (const engine::Graphic* graphic : tutorial->thumb->GetComponentsInChildren<engine::Graphic>(true)) {
    EXPECT_FALSE(graphic->raycastTarget) << graphic->gameObject()->name();
  }
}

}  // namespace
