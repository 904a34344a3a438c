#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/core/Config.h"
#include "game/core/Currency.h"
#include "game/core/Finance.h"
#include "game/core/Gamification.h"
#include "game/ui/TutorialManager.h"
#include "tests/game/e2e/MenuFlowScene.h"

namespace {

using engine::GameObject;
using Orvik::TutorialManager;

class TutorialFlowTest : public OrvikTest::MenuFlowScene {
 public:
  TutorialFlowTest() { isFirstTimePlayer = true; }

 protected:
  // The hand is up, at the placement on `button`; the card button's bounce
  // carries its placement a little way from where the hand was put.
  bool HandAt(const GameObject* button) const {
    const engine::Transform* placement = button->transform()->Find("TutorialPlacement");
    const GameObject* hand = TutorialManager::Instance->thumb;
    return placement != nullptr && hand->activeInHierarchy() &&
           engine::Distance(hand->transform()->position(), placement->position()) < 40.0f;
  }
};

// Every battle is won (120 gold); cards cost 40, three raise the start level
// to 2 and four more to 3.
TEST_F(TutorialFlowTest, AFirstTimePlayerIsGuidedAcrossBattlesUntilTheBattleButtonAtStartLevelThree) {
  TutorialManager* tutorial = TutorialManager::Instance;
  ASSERT_NE(tutorial, nullptr);
  ASSERT_FALSE(tutorial->didComplete());
  GameObject* battleBtn = CanvasObject("BattleBtn");
  GameObject* cardBtn = CanvasObject("CardPurchaseBtn");
  ASSERT_NE(battleBtn, nullptr);
  ASSERT_NE(cardBtn, nullptr);
  const auto* battleButton = battleBtn->GetComponent<engine::Button>();
  const GameObject* noThanks = endScreen->noThanksBtn->gameObject();
  Orvik::Gamification& rules = *Orvik::Gamification::Instance;

  // Where the hand pointed, in order: "card", "battle@<start level>", "earning".
  std::vector<std::string> guided;
  for (int battle = 0; battle < 8 && !tutorial->didComplete(); ++battle) {
    SCOPED_TRACE("battle " + std::to_string(battle + 1));
    while (rules.canAffordUpgrade()) {
      ASSERT_TRUE(HandAt(cardBtn)) << "with " << Orvik::Finance::GetValue(Orvik::Currency::Gold) << " gold";
      EXPECT_FALSE(battleButton->interactable()) << "the battle waits while a card is affordable";
      guided.push_back("card");
      const int gold = Orvik::Finance::GetValue(Orvik::Currency::Gold);
      TapOn(cardBtn);
      EXPECT_EQ(Orvik::Finance::GetValue(Orvik::Currency::Gold), gold - 40);
      TickSeconds(0.5);  // a start-level upgrade follows under the tap blocker
    }
    ASSERT_TRUE(HandAt(battleBtn));
    EXPECT_TRUE(battleButton->interactable());
    const int startLevel = rules.playerStartLevel();
    guided.push_back("battle@" + std::to_string(startLevel));
    StartBattle();
    EXPECT_FALSE(TutorialManager::Instance->thumb->activeSelf());
    EXPECT_EQ(tutorial->didComplete(), startLevel == 3);

    WinOnTime();
    WaitForEndScreen();
    CollectAndReturnToMenu([&] {
      if (tutorial->didComplete()) {
        EXPECT_FALSE(tutorial->thumb->activeSelf()) << "no hand once the tutorial is complete";
        return;
      }
      EXPECT_TRUE(HandAt(noThanks));
      guided.push_back("earning");
    });
  }

  const std::vector<std::string> expected = {
      "battle@1", "earning", "card", "card", "card",      // start level 2
      "battle@2", "earning", "card", "card", "card",      // 3 of 4 cards
      "battle@2", "earning", "card", "card", "card",      // start level 3, then 2 cards on
      "battle@3",
  };
  EXPECT_EQ(guided, expected);
  ASSERT_TRUE(tutorial->didComplete());
  EXPECT_EQ(engine::Platform::preferences().GetInt(Orvik::Config::ppTutorialComplete, -1), 1);

  // Back on the menu with a card affordable: no hand, the battle button free.
  ASSERT_TRUE(rules.canAffordUpgrade());
  EXPECT_FALSE(tutorial->thumb->activeSelf());
  EXPECT_TRUE(battleButton->interactable());
}

}  // namespace
