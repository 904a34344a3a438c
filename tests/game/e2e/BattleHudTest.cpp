#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/BattleTimer.h"
#include "game/ui/PowerBar.h"
#include "game/ui/PowerBarManager.h"
#include "game/ui/RankBox.h"
#include "tests/game/e2e/MenuFlowScene.h"

namespace {

// The battle's own display (rank boxes, power bars, countdown) shows during a
// battle only: the menu before the first battle and after a battle's clean-up
// shows none of it.
class BattleHudTest : public OrvikTest::MenuFlowScene {
 protected:
  // Every rank box and power bar of the scene, with what is active of them.
  std::vector<std::string> ShownHud() const {
    std::vector<std::string> shown;
    for (const Orvik::RankBox* box : manager->rankBoxes) {
      if (box->gameObject()->activeInHierarchy()) shown.push_back(box->gameObject()->name());
    }
    const Orvik::PowerBarManager* bars = manager->powerBarManager;
    if (bars->playerPowerBar->gameObject()->activeInHierarchy()) shown.push_back("player's power bar");
    for (const auto& [character, bar] : bars->powerBars) {
      if (bar && bar.get() != bars->playerPowerBar && bar->gameObject()->activeInHierarchy()) {
        shown.push_back("power bar of " + bar->gameObject()->name());
      }
    }
    for (const auto& bar : bars->powerBarPool) {
      if (bar && bar->gameObject()->activeInHierarchy()) shown.push_back("pooled power bar");
    }
    if (manager->battleTimer->gameObject()->activeInHierarchy()) shown.push_back("battle timer");
    return shown;
  }
};

TEST_F(BattleHudTest, TheMenuShowsNoBattleDisplayBeforeOrAfterABattle) {
  EXPECT_EQ(ShownHud(), std::vector<std::string>{}) << "after the warm-up";

  StartBattle();
  for (const Orvik::RankBox* box : manager->rankBoxes) {
    EXPECT_TRUE(box->gameObject()->activeInHierarchy()) << box->gameObject()->name() << " hidden in the battle";
  }
  EXPECT_TRUE(manager->powerBarManager->playerPowerBar->gameObject()->activeInHierarchy());
  for (const auto& opponent : manager->opponents) {
    const Orvik::PowerBar* bar = manager->powerBarManager->GetPowerBar(opponent.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
  }

  WinOnTime();
  WaitForEndScreen();
  EXPECT_EQ(ShownHud(), std::vector<std::string>{}) << "on the end screen";
  CollectAndReturnToMenu();
  EXPECT_EQ(ShownHud(), std::vector<std::string>{}) << "after the clean-up";
}

}  // namespace
