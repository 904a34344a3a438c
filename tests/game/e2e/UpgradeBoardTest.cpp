/*
 * Drives the menu's card purchases, start-level upgrades and battle start, and checks how the
 * board and the character view follow the game data. Gold and the start level are often written
 * directly, and then a frame or a refresh event lets the interface catch up. Buying a full set of
 * cards raises the start level, which swaps the displayed model and returns the old one to the
 * pool. The remaining tests cover which refresh events cause that swap, how the menu gives way to
 * a battle, and whether the models fit the free screen space.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/platform/analytics/AnalyticsServices.h"
#include "engine/platform/analytics/RecordingAnalytics.h"
#include "engine/animation/Animation.h"
#include "engine/geometry/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/characters/CharacterView.h"
#include "game/core/Currency.h"
#include "game/core/EventManager.h"
#include "game/core/Finance.h"
#include "game/core/GameData.h"
#include "game/core/Gamification.h"
#include "game/ui/CardPurchaseButton.h"
#include "game/ui/Fader.h"
#include "game/ui/UpgradeBox.h"
#include "tests/game/e2e/MenuTestScene.h"

namespace {

using Orvik::Currency;
using Orvik::Finance;
using Orvik::GameEventType;
using Orvik::Gamification;

// Bit 9 of a camera's culling mask (512) stands for the layer the menu character is drawn on.
constexpr int kCharacterLayerBit = 1 << 9;

class UpgradeBoardTest : public OrvikTest::MenuTestScene {
 protected:
  void SetUp() override {
    LoadMenu();
    button = board->purchaseButton;
    box = board->upgradeBox;
    view = manager->characterView;
    ASSERT_NE(button, nullptr);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(view, nullptr);
  }

  // Writable access to the live game data. Changing it notifies nobody, so a test that raises the
  // start level this way has to send the refresh event itself.
  Orvik::GameData& data() { return *Gamification::Instance->gameData; }
  static int gold() { return Finance::GetValue(Currency::Gold); }
  float fillWidth() const { return box->barFill->rect().width; }
  static bool mainCameraDrawsCharacters() { return (engine::Camera::main()->cullingMask & kCharacterLayerBit) != 0; }

  Orvik::CardPurchaseButton* button = nullptr;
  Orvik::UpgradeBox* box = nullptr;
  Orvik::CharacterView* view = nullptr;
};

TEST_F(UpgradeBoardTest, TheCardButtonWakesAtFortyGoldAndSleepsAtTheTopStartLevel) {
  struct Look {
    bool interactable;
    float alpha;
    bool bouncing;
  };
  // Takes the three signs together as a copy, so a state can be checked after later frames have
  // changed the button.
  const auto look = [&] {
    return Look{button->isInteractable(), button->canvasGroup->alpha(), button->bounceAnim->isPlaying()};
  };

  // One gold short of the price of 40, the button must be dimmed, still and at its normal scale.
  Finance::SetValue(Currency::Gold, 39, false);
  Tick();
  Look seen = look();
  EXPECT_FALSE(seen.interactable);
  EXPECT_FLOAT_EQ(seen.alpha, 0.75f);
  EXPECT_FALSE(seen.bouncing);
  EXPECT_EQ(button->transform()->localScale(), engine::Vector3(1.0f));
  EXPECT_EQ(button->costTxt->text(), "40");
  // The tap goes to the button's place on the canvas whether or not it is interactable, so this
  // shows that a sleeping button ignores it.
  Tap(button);
  EXPECT_EQ(gold(), 39) << "a tap with too little gold bought a card";
  EXPECT_EQ(data().purchaseCount, 0);

  Finance::SetValue(Currency::Gold, 40, false);
  TickSeconds(0.2);
  seen = look();
  EXPECT_TRUE(seen.interactable);
  EXPECT_FLOAT_EQ(seen.alpha, 1.0f);
  EXPECT_TRUE(seen.bouncing);

  // The top start level: nothing left to buy, whatever the gold.
  data().playerStartLevel = Gamification::Instance->maxCharacterLevel();
  // The level was written straight into the data, so this event is what tells the board about it.
  Orvik::EventManager::Instance->SendEvent(Orvik::UIRefreshType::DidUpgradeCharacter);
  Finance::SetValue(Currency::Gold, 1000, false);
  Tick();
  seen = look();
  EXPECT_FALSE(seen.interactable);
  EXPECT_FLOAT_EQ(seen.alpha, 0.75f);
  EXPECT_FALSE(seen.bouncing);
  EXPECT_EQ(box->unlockTxt->text(), "UNLOCKED ALL\nMORE COMING SOON!");
  // Calling the board directly goes round the button's own lock, so the purchase itself must
  // refuse at the top level; the tap then tries the ordinary way.
  board->PurchaseCard(button);
  Tap(button);
  EXPECT_EQ(gold(), 1000);
}

// Follows one full set from the first card to the upgrade. With three cards needed, 120 gold falls
// to 80 after the first and to 0 after the last, and the bar gains a third of its width per card
// until the upgrade empties it.
TEST_F(UpgradeBoardTest, CardsFillTheBarAndTheCardThatCompletesTheSetSwapsTheMenuCharacter) {
  const int needed = Gamification::Instance->purchaseCountToUpgrade();
  ASSERT_GE(needed, 2);
  ASSERT_EQ(data().playerStartLevel, 1);
  EXPECT_EQ(box->levelTxt->text(), "1");
  EXPECT_EQ(box->nameTxt->text(), Gamification::Instance->GetCharacterName(1));
  EXPECT_EQ(box->unlockTxt->text(), "UNLOCKED\n1/" + std::to_string(Gamification::Instance->maxCharacterLevel()));
  EXPECT_FLOAT_EQ(fillWidth(), 0.0f);
  EXPECT_FALSE(mainCameraDrawsCharacters()) << "the main camera draws the menu character too";

  // Kept as a plain pointer to compare identities later. It stays usable after the swap because
  // the old model goes to the pool and is not destroyed.
  engine::GameObject* firstModel = view->assetData.value.get();
  ASSERT_NE(firstModel, nullptr);
  EXPECT_EQ(view->assetData.level, 1);
  EXPECT_TRUE(firstModel->activeInHierarchy());
  EXPECT_EQ(firstModel->transform()->parent(), view->characterContainer);

  Finance::SetValue(Currency::Gold, 40 * needed, false);
  Tap(button);
  EXPECT_EQ(gold(), 40 * (needed - 1));
  EXPECT_EQ(data().purchaseCount, 1);
  // The bar grows over a quarter second.
  const float fullSection = box->barMaxWidth / static_cast<float>(needed);
  // The tap's own frame has only begun the growth, so a bar already at full section width would
  // mean it jumped there.
  EXPECT_LT(fillWidth(), fullSection);
  TickSeconds(0.3);
  EXPECT_NEAR(fillWidth(), fullSection, 0.01f);
  EXPECT_EQ(view->assetData.value.get(), firstModel) << "a card short of the set swapped the model";
  EXPECT_FALSE(view->upgradeFX->activeSelf());

  // The first card is already bought, so the count starts at 2. The wait after each tap lets the
  // bar finish growing.
  for (int card = 2; card <= needed; ++card) {
    Tap(button);
    TickSeconds(0.3);
  }
  EXPECT_EQ(gold(), 0);
  // Together with the 0.3 s in the loop this makes 0.4 s, just past the delay, and early enough to
  // catch the effect and animation still running.
  TickSeconds(0.1);  // the start level rises 0.35 s after the last card
  EXPECT_EQ(data().playerStartLevel, 2);
  EXPECT_EQ(data().purchaseCount, 0);

  // The new character, with its effect; the old one is back in the pool at its own size.
  engine::GameObject* secondModel = view->assetData.value.get();
  ASSERT_NE(secondModel, nullptr);
  EXPECT_NE(secondModel, firstModel);
  EXPECT_EQ(view->assetData.level, 2);
  // Models have a scale of their own for each level, so both the shown and the pooled one are
  // compared with the scale of their level.
  EXPECT_EQ(secondModel->transform()->localScale(), manager->GetAssetScale(2));
  EXPECT_FALSE(firstModel->activeSelf());
  EXPECT_EQ(firstModel->transform()->parent(), manager->assetPoolContainer);
  EXPECT_EQ(firstModel->transform()->localScale(), manager->GetAssetScale(1));
  EXPECT_TRUE(view->upgradeFX->activeInHierarchy());
  EXPECT_TRUE(box->upgradeAnim->isPlaying());
  EXPECT_EQ(box->levelTxt->text(), "2");
  EXPECT_EQ(box->nameTxt->text(), Gamification::Instance->GetCharacterName(2));
  EXPECT_FLOAT_EQ(fillWidth(), 0.0f);
  // All the gold is spent, so the button sleeps although the next set has begun.
  EXPECT_FALSE(button->isInteractable());
  TickSeconds(1.0);
  EXPECT_FALSE(view->upgradeFX->activeSelf());
}

// Going from level 1 to 3 in one step must not leave a level 2 model behind: the container ends
// with one child.
TEST_F(UpgradeBoardTest, AStartLevelRaisedTwoStepsShowsOnlyTheNewCharacterWithOneEffect) {
  engine::GameObject* firstModel = view->assetData.value.get();
  data().playerStartLevel = 3;
  // With the earnings bit set as well, only the card button is refreshed.
  for (auto both :
       {Orvik::UIRefreshType::All, Orvik::UIRefreshType::Earnings | Orvik::UIRefreshType::DidUpgradeCharacter}) {
    // No frame runs between sending and checking, so a swap would have to show at once. Although
    // the data already says level 3, these combined events must leave the old model and label in
    // place.
    Orvik::EventManager::Instance->SendEvent(both);
    EXPECT_EQ(view->assetData.value.get(), firstModel);
    EXPECT_EQ(box->levelTxt->text(), "1");
  }
  Orvik::EventManager::Instance->SendEvent(Orvik::UIRefreshType::DidUpgradeCharacter);
  EXPECT_EQ(box->levelTxt->text(), "3");
  EXPECT_EQ(view->assetData.level, 3);
  EXPECT_EQ(view->characterContainer->childCount(), 1);
  EXPECT_NE(view->assetData.value.get(), firstModel);
  EXPECT_TRUE(view->upgradeFX->activeSelf());

  // Told again with nothing new: no second swap.
  engine::GameObject* shown = view->assetData.value.get();
  // The model already matches the level, so repeating the event must keep the same object instead
  // of fetching another.
  Orvik::EventManager::Instance->SendEvent(Orvik::UIRefreshType::DidUpgradeCharacter);
  EXPECT_EQ(view->assetData.value.get(), shown);
}

TEST_F(UpgradeBoardTest, TheBattleButtonFadesIntoABattleThatTakesTheMenuCharacterAway) {
  // The recording has to be in place before the tap, since the start event is looked for right
  // after the tap's frame.
  const auto analytics = engine::AnalyticsServices::UseRecording();
  engine::GameObject* model = view->assetData.value.get();
  ASSERT_NE(model, nullptr);
  Tap(board->startBattleBtn);
  EXPECT_TRUE(controller->fader->gameObject()->activeSelf());
  bool started = false;
  for (const std::string& line : analytics->LinesOf("gameAnalytics")) {
    // The flag accumulates over the lines, so one matching line anywhere in the log is enough.
    started = started || line.find("LevelStarted") != std::string::npos;
  }
  EXPECT_TRUE(started) << "no start event";

  // Uncovered again once the battle is set up.
  ASSERT_TRUE(TickUntil([&] { return !controller->fader->gameObject()->activeSelf(); }, 300));
  EXPECT_EQ(CountEvents(GameEventType::PrepareForBattle), 1);
  EXPECT_FALSE(board->gameObject()->activeSelf());
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_TRUE(mainCameraDrawsCharacters());
  // An empty container shows that the model was handed back and not merely hidden along with the
  // view.
  EXPECT_EQ(view->characterContainer->childCount(), 0);
  EXPECT_EQ(view->characterContainer->localScale(), engine::Vector3(1.0f));
  // The model went back at its own size (a battle may take it at once).
  EXPECT_EQ(model->transform()->localScale(), manager->GetAssetScale(1));
}

// The menu character stands in the clear space between the header and the
// board, at every start level.
TEST_F(UpgradeBoardTest, EveryMenuCharacterStandsBetweenTheHeaderAndTheBoard) {
  engine::Camera* menuCamera = view->GetComponentInChildren<engine::Camera>();
  ASSERT_NE(menuCamera, nullptr);
  // The menu camera must draw the character layer and nothing else.
  EXPECT_EQ(menuCamera->cullingMask, kCharacterLayerBit);
  const engine::Rect boardRect = board->GetComponent<engine::Graphic>()->canvasRect();
  engine::Transform* header = controller->menu->transform()->Find("MenuHeader");
  ASSERT_NE(header, nullptr);
  const engine::Rect settingsRect =
      header->Find("SettingsBtn")->gameObject()->GetComponent<engine::Graphic>()->canvasRect();
  // Canvas heights are divided by 1920 to compare them with viewport heights from 0 to 1, so a
  // board edge at 960 would become 0.5. The lower limit is the board's top edge and the upper one
  // the settings button's bottom edge.
  const float low = boardRect.yMax() / 1920.0f;
  const float high = settingsRect.yMin() / 1920.0f;

  for (int level = 1; level <= Gamification::Instance->maxCharacterLevel(); ++level) {
    SCOPED_TRACE(level);
    data().playerStartLevel = level;
    // Swaps in the model for this level; in the first round the level is already 1, so the model
    // from loading is measured.
    Orvik::EventManager::Instance->SendEvent(Orvik::UIRefreshType::DidUpgradeCharacter);
    engine::GameObject* model = view->assetData.value.get();
    ASSERT_NE(model, nullptr);
    // Both start at the opposite end so that the first corner replaces them. A model without
    // renderers keeps top 0 and bottom 1, and the size check below then fails with -1.
    float top = 0.0f;
    float bottom = 1.0f;
    for (const engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>()) {
      const engine::Bounds b = renderer->bounds();
      for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the counter choose maximum or minimum on x, y and z: corner 5, binary
        // 101, takes the maximum x, minimum y and maximum z. All eight are projected because the
        // camera's angle decides which one ends up highest or lowest on screen.
        const engine::Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                                corner & 4 ? b.max().z : b.min().z);
        const engine::Vector3 v = menuCamera->WorldToViewportPoint(p);
        EXPECT_GT(v.x, 0.02f);
        EXPECT_LT(v.x, 0.98f);
        top = std::max(top, v.y);
        bottom = std::min(bottom, v.y);
      }
    }
    EXPECT_GT(bottom, low);
    EXPECT_LT(top, high);
    // Keeps the limits above from being met by a tiny model: it must span more than 15% of the
    // viewport height.
    EXPECT_GT(top - bottom, 0.15f) << "too small to be seen";
  }
}

}  // namespace
