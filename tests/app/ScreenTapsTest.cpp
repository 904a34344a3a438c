#include <gtest/gtest.h>

#include "app/autopilot/ScreenTaps.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/GameProbe.h"
#include "game/core/Currency.h"
#include "game/core/Finance.h"
#include "game/core/GameEventType.h"
#include "game/ui/UIController.h"
#include "game/ui/UpgradeBoard.h"
#include "tests/game/e2e/MenuTestScene.h"

namespace {

using Orvik::Currency;
using Orvik::Finance;
using OrvikAutopilot::ScreenTaps;

// A first-time player on the menu of the game's own scene.
class ScreenTapsTest : public OrvikTest::MenuTestScene {
 protected:
  void SetUp() override {
    LoadMenu();
    taps = std::make_unique<ScreenTaps>(*scene);
    using Role = Orvik::GameProbe::ButtonRole;
    battleButton = Orvik::GameProbe::FindButton(*scene, Role::StartBattle);
    cardButton = Orvik::GameProbe::FindButton(*scene, Role::PurchaseCard);
    noThanksButton = Orvik::GameProbe::FindButton(*scene, Role::NoThanks);
    ASSERT_NE(battleButton, nullptr);
    ASSERT_NE(cardButton, nullptr);
    ASSERT_NE(noThanksButton, nullptr);
  }

  std::unique_ptr<ScreenTaps> taps;
  engine::Button* battleButton = nullptr;
  engine::Button* cardButton = nullptr;
  engine::Button* noThanksButton = nullptr;
};

// What can be tapped is what a player could tap: a hidden end screen, a
// dimmed card button and anything under the tap blocker cannot.
TEST_F(ScreenTapsTest, OnlyShownFreeAndUncoveredButtonsCanBeTapped) {
  Finance::SetValue(Currency::Gold, 0, false);
  EXPECT_TRUE(ScreenTaps::CanTap(battleButton));
  EXPECT_FALSE(ScreenTaps::CanTap(cardButton)) << "no gold for a card";
  EXPECT_FALSE(ScreenTaps::CanTap(noThanksButton)) << "the end screen is closed";
  EXPECT_FALSE(ScreenTaps::Tap(cardButton));

  Finance::SetValue(Currency::Gold, 40, false);
  EXPECT_TRUE(ScreenTaps::CanTap(cardButton));
  controller->tapBlocker->SetActive(true);
  EXPECT_FALSE(ScreenTaps::CanTap(cardButton)) << "the tap blocker covers it";
  controller->tapBlocker->SetActive(false);

  ASSERT_TRUE(ScreenTaps::Tap(cardButton));
  Tick();
  EXPECT_EQ(Finance::GetValue(Currency::Gold), 0) << "the tap at the card button's centre bought a card";
}

// The hand's finger shows the player which button comes next: the card
// button while a card can be bought (the battle button then locked), else
// the battle button.
TEST_F(ScreenTapsTest, TheButtonUnderTheTutorialHandIsTheOneItPointsAt) {
  Finance::SetValue(Currency::Gold, 80, false);
  Tick();
  EXPECT_EQ(taps->ButtonUnderTutorialHand(), cardButton);
  EXPECT_FALSE(ScreenTaps::CanTap(battleButton)) << "the tutorial locks the battle button";

  Finance::SetValue(Currency::Gold, 0, false);
  Tick();
  EXPECT_EQ(taps->ButtonUnderTutorialHand(), battleButton);
  EXPECT_TRUE(ScreenTaps::CanTap(battleButton));
}

}  // namespace
