/*
 * Sends events to the UI controller in a scene without a battle and checks what it shows, hides,
 * writes and converts. Game events drive the menu, battle header, tap blocker and arena label,
 * earnings refreshes drive the gold label, and the collected level-end earnings start a fade whose
 * covering event cleans up the battle. The remaining tests cover taps on the blocker, the step
 * from world to canvas positions and the growth of the joystick area over time.
 */
#include <string>
#include <vector>

#include "game/core/Currency.h"
#include "game/core/Finance.h"
#include "tests/game/ui/flow/UiFlowTestScene.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Orvik::EarningCollectionEventType;
using Orvik::GameEventType;
using Orvik::PopUpType;

class UIControllerTest : public OrvikTest::UiFlowTestScene {
 protected:
  void SetUp() override {
    LoadUi();
    Tick();
  }

  static void Send(GameEventType type) { Orvik::EventManager::Instance->SendEvent(type); }
};

TEST_F(UIControllerTest, MenuHeaderAndTapBlockerFollowTheGameEvents) {
  struct Case {
    GameEventType event;
    bool menu, header, blocker;
  };
  // The rows run in order on one controller, and each gives the whole state after its event,
  // including what earlier rows left behind. ActivateTapBlocker, for example, keeps the menu
  // hidden by the row above, and ShowGameMenu leaves the blocker up. The last two events change
  // none of the three.
  const std::vector<Case> cases = {
      {GameEventType::HideGameMenu, false, true, false},
      {GameEventType::ActivateTapBlocker, false, true, true},
      {GameEventType::ShowGameMenu, true, false, true},
      {GameEventType::DeactivateTapBlocker, true, false, false},
      {GameEventType::ShallStartBattle, true, false, false},
      {GameEventType::ShowMergeManager, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Orvik::ToString(c.event));
    Send(c.event);
    EXPECT_EQ(controller->menu->activeSelf(), c.menu);
    EXPECT_EQ(controller->battleHeader->activeSelf(), c.header);
    EXPECT_EQ(controller->tapBlocker->activeSelf(), c.blocker);
  }
}

TEST_F(UIControllerTest, APreparedBattleShowsItsArenaAndTheCleanUpBringsTheBoardBack) {
  // Emptied first, so the text below must have been written by the event and not while loading.
  controller->gameLevelTxt->text("");
  Send(GameEventType::PrepareForBattle);
  EXPECT_EQ(controller->gameLevelTxt->text(), "ARENA 3");
  EXPECT_FALSE(controller->upgradeBoard->gameObject()->activeSelf());

  controller->ShowPopUp(PopUpType::End, 0.0f, 0);
  // Raised after the label was written, so "ARENA 4" shows that the clean-up reads the level
  // again.
  Orvik::GameData::Agent::Init()->gameLevel = 4;
  Send(GameEventType::CleanUpBattle);
  EXPECT_FALSE(controller->IsPopUpActive(PopUpType::End));
  EXPECT_TRUE(controller->upgradeBoard->gameObject()->activeSelf());
  EXPECT_EQ(controller->gameLevelTxt->text(), "ARENA 4");
}

TEST_F(UIControllerTest, TheGoldLabelShowsThePlainBalanceOnEveryEarningsRefresh) {
  EXPECT_EQ(controller->goldTxt->text(), std::to_string(Orvik::Finance::GetValue(Orvik::Currency::Gold)))
      << "shown before the first frame";
  Orvik::Finance::SetValue(Orvik::Currency::Gold, 1234567, false);
  EXPECT_EQ(controller->goldTxt->text(), "1234567");

  // Refresh types are flags that can be combined. The marker text survives a refresh without the
  // Earnings flag and is replaced as soon as Earnings is among the flags.
  controller->goldTxt->text("untouched");
  controller->RefreshHandler(Orvik::UIRefreshType::DidUpgradeCharacter | Orvik::UIRefreshType::None);
  EXPECT_EQ(controller->goldTxt->text(), "untouched");
  controller->RefreshHandler(Orvik::UIRefreshType::Earnings | Orvik::UIRefreshType::DidUpgradeCharacter);
  EXPECT_EQ(controller->goldTxt->text(), "1234567");
}

TEST_F(UIControllerTest, CollectedLevelEndEarningsFadeTheBattleAway) {
  controller->ShowPopUp(PopUpType::End, 0.0f, 0);
  // Hidden by hand, so its return below can be credited to the clean-up.
  controller->upgradeBoard->gameObject()->SetActive(false);
  // Another event of the same kind must not start the fade.
  Orvik::EventManager::Instance->SendEvent(EarningCollectionEventType::RehreshMergeManagerSlots);
  EXPECT_FALSE(fader->gameObject()->activeSelf());

  Orvik::EventManager::Instance->SendEvent(EarningCollectionEventType::DidCompleteLevelEndEarnings);
  EXPECT_TRUE(fader->gameObject()->activeSelf());
  EXPECT_TRUE(controller->IsPopUpActive(PopUpType::End)) << "closed only behind the covered screen";
  // 40 frames are about 0.67 s, enough for the 0.5 s of covering after which CleanUpBattle is
  // sent. The 60 frames allowed below leave room for the 0.2 s pause and the 0.5 s of uncovering.
  ASSERT_TRUE(TickUntil([&] { return CountEvents(GameEventType::CleanUpBattle) == 1; }, 40));
  EXPECT_FALSE(controller->IsPopUpActive(PopUpType::End));
  EXPECT_TRUE(controller->upgradeBoard->gameObject()->activeSelf());
  EXPECT_TRUE(TickUntil([&] { return !fader->gameObject()->activeSelf(); }, 60));
}

TEST_F(UIControllerTest, TheTapBlockerSwallowsTapsMeantForTheMenu) {
  engine::LogCapture log;
  Send(GameEventType::ActivateTapBlocker);
  TapOn(settingsBtn);
  EXPECT_FALSE(controller->IsPopUpActive(PopUpType::Settings));
  EXPECT_EQ(CountTapSounds(log), 0);

  Send(GameEventType::DeactivateTapBlocker);
  TapOn(settingsBtn);
  EXPECT_TRUE(controller->IsPopUpActive(PopUpType::Settings));
  EXPECT_EQ(CountTapSounds(log), 1);
}

TEST_F(UIControllerTest, WorldPositionsConvertToCanvasPositionsFromTheCentre) {
  struct Case {
    Vector2 viewport;
    Vector2 canvas;
  };
  // Canvas positions count from the centre of a 1080 by 1920 canvas. Viewport (0.75, 0.25) is a
  // quarter right of and a quarter below the centre, which gives 0.25 * 1080 = 270 and -0.25 *
  // 1920 = -480.
  for (const Case& c : {Case{{0.5f, 0.5f}, {0.0f, 0.0f}}, Case{{0.0f, 0.0f}, {-540.0f, -960.0f}},
                        Case{{1.0f, 1.0f}, {540.0f, 960.0f}}, Case{{0.75f, 0.25f}, {270.0f, -480.0f}}}) {
    // The camera itself makes the world point, 25 units in front of it, and the controller has to
    // undo that projection. The expected values therefore don't depend on the camera's position or
    // tilt.
    const Vector3 world = camera->ViewportToWorldPoint(Vector3(c.viewport, 25.0f));
    const Vector2 converted = controller->Convert3DPosition(world);
    EXPECT_NEAR(converted.x, c.canvas.x, 0.05f) << c.viewport.x << ", " << c.viewport.y;
    EXPECT_NEAR(converted.y, c.canvas.y, 0.05f) << c.viewport.x << ", " << c.viewport.y;
  }
}

TEST_F(UIControllerTest, TwoSecondsInTheJoystickAreaCoversTheWholeCanvas) {
  // The frame run in SetUp adds about 0.02 s, so this check still falls short of 2 s and the next
  // one lies past it. The area keeps its built size of 1080 by 700 until then.
  TickSeconds(1.9);
  EXPECT_EQ(controller->floatingJoystick->rect().size(), Vector2(1080.0f, 700.0f));
  TickSeconds(0.2);
  EXPECT_EQ(controller->floatingJoystick->rect().size(), Vector2(1080.0f, 1920.0f));
}

}  // namespace
