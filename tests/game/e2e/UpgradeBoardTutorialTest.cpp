#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/core/Config.h"
#include "game/core/Currency.h"
#include "game/core/Finance.h"
#include "game/core/GameData.h"
#include "game/core/Gamification.h"
#include "game/ui/CardPurchaseButton.h"
#include "game/ui/Fader.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/TutorialType.h"
#include "tests/game/e2e/MenuTestScene.h"

namespace {

using Orvik::Currency;
using Orvik::Finance;
using Orvik::TutorialManager;
using Orvik::TutorialType;

// A first-time player on the menu: the board points the tutorial hand at the
// card button while a card can be bought, else at the battle button. The
// scene's own tutorial is used when it has one; otherwise a hand with the
// two steps on the board's buttons is added.
class UpgradeBoardTutorialTest : public OrvikTest::MenuTestScene {
 protected:
  void SetUp() override {
    LoadMenu();
    tutorial = TutorialManager::Instance;
    if (tutorial == nullptr) {
      engine::GameObject* object = engine::GameObject::Create("TutorialManager");
      engine::GameObject* container = engine::GameObject::Create("ThumbContainer", object->transform());
      engine::GameObject* thumb = engine::GameObject::Create("Thumb", container->transform());
      thumb->SetActive(false);
      tutorial = object->AddComponent<TutorialManager>();
      tutorial->thumb = thumb;
      tutorial->types = {{TutorialType::TapBattleButton, board->startBattleBtn->transform()},
                         {TutorialType::PurchaseCard, board->purchaseButton->transform()}};
      Tick();
    }
    ASSERT_FALSE(tutorial->didComplete());
  }

  // The step the hand shows now, with the hand at its placement.
  TutorialType ShownStep() const {
    const Orvik::TutorialStep* step = tutorial->currentStep();
    if (step == nullptr || !tutorial->thumb->activeInHierarchy()) return TutorialType::None;
    // Near it: a placement on the bouncing card button moves with the bounce.
    EXPECT_LT(engine::Distance(tutorial->thumb->transform()->position(), step->placement->position()), 20.0f);
    return step->type;
  }

  bool battleButtonFree() const { return board->startBattleBtn->interactable(); }

  TutorialManager* tutorial = nullptr;
};

TEST_F(UpgradeBoardTutorialTest, TheHandGoesToTheCardWhileOneCanBeBoughtThenBackToTheBattleButton) {
  Finance::SetValue(Currency::Gold, 0, false);
  EXPECT_EQ(ShownStep(), TutorialType::TapBattleButton);
  EXPECT_TRUE(battleButtonFree());

  Finance::SetValue(Currency::Gold, 80, false);
  EXPECT_EQ(ShownStep(), TutorialType::PurchaseCard);
  EXPECT_FALSE(battleButtonFree());
  Tap(board->startBattleBtn);
  EXPECT_FALSE(controller->fader->gameObject()->activeSelf()) << "a locked battle button started a battle";

  Tap(board->purchaseButton);
  EXPECT_EQ(Finance::GetValue(Currency::Gold), 40);
  EXPECT_EQ(ShownStep(), TutorialType::PurchaseCard);
  EXPECT_FALSE(battleButtonFree());

  Tap(board->purchaseButton);
  EXPECT_EQ(Finance::GetValue(Currency::Gold), 0);
  EXPECT_EQ(ShownStep(), TutorialType::TapBattleButton);
  EXPECT_TRUE(battleButtonFree());
}

TEST_F(UpgradeBoardTutorialTest, TheBattleButtonAtStartLevelThreeEndsTheTutorialAndFreesTheButtonForGood) {
  Orvik::Gamification::Instance->gameData->playerStartLevel = 3;
  Finance::SetValue(Currency::Gold, 0, false);
  Tap(board->startBattleBtn);
  EXPECT_TRUE(tutorial->didComplete());
  EXPECT_EQ(engine::Platform::preferences().GetInt(Orvik::Config::ppTutorialComplete, 0), 1);

  // Back on the menu with a card to buy: the battle button stays free.
  board->gameObject()->SetActive(false);
  Finance::SetValue(Currency::Gold, 80, false);
  board->gameObject()->SetActive(true);
  EXPECT_TRUE(battleButtonFree());
  EXPECT_TRUE(board->purchaseButton->isInteractable());
}

// Nothing is sold at the top start level, so gold there leaves the hand on
// the battle button and the button free: the player is never kept on the menu.
TEST_F(UpgradeBoardTutorialTest, AtTheTopStartLevelGoldDoesNotLockTheBattleButton) {
  Orvik::Gamification* rules = Orvik::Gamification::Instance;
  rules->gameData->playerStartLevel = rules->maxCharacterLevel();
  Finance::SetValue(Currency::Gold, 80, false);
  EXPECT_EQ(ShownStep(), TutorialType::TapBattleButton);
  EXPECT_TRUE(battleButtonFree());
  Tap(board->startBattleBtn);
  EXPECT_TRUE(controller->fader->gameObject()->activeSelf()) << "the battle button did not start a battle";
}

}  // namespace
