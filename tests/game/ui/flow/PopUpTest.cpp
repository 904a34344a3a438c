/*
 * Opens and closes pop-ups through the controller, through their buttons and through the animation
 * events of their backdrop. A delay of zero switches at once, while another value raises the tap
 * blocker, waits and lowers it again after the switch. The controller keeps one pop-up per type,
 * the first it meets, and leaves requests for other types without effect. Events, log lines and
 * vibrator calls are counted to show that each step happens once.
 */
#include <cmath>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/Vibrator.h"
#include "game/core/Config.h"
#include "tests/game/ui/flow/UiFlowTestScene.h"

namespace {

using Orvik::GameEventType;
using Orvik::PopUpType;

class PopUpTest : public OrvikTest::UiFlowTestScene {
 protected:
  bool blocked() const { return controller->tapBlocker->activeSelf(); }
};

TEST_F(PopUpTest, WithoutDelayAPopUpSwitchesAtOnceAndTheTapBlockerIsNotTouched) {
  LoadUi();
  Tick();
  controller->ShowPopUp(PopUpType::End, 0.0f, 7);
  EXPECT_TRUE(controller->IsPopUpActive(PopUpType::End));
  // The number passed to ShowPopUp can be read from the pop-up while it is open, and hiding sets
  // it back to 0.
  EXPECT_EQ(endPopUp->showParam(), 7);
  EXPECT_EQ(CountEvents(GameEventType::HideBattleObjects), 1) << "the end pop-up announces itself when enabled";

  controller->HidePopUp(PopUpType::End, 0.0f);
  EXPECT_FALSE(controller->IsPopUpActive(PopUpType::End));
  EXPECT_EQ(endPopUp->showParam(), 0);
  EXPECT_EQ(CountEvents(GameEventType::ActivateTapBlocker), 0);
  EXPECT_EQ(CountEvents(GameEventType::DeactivateTapBlocker), 0);
}

TEST_F(PopUpTest, AnyOtherDelaySwitchesAfterTheWaitUnderTheTapBlocker) {
  struct Case {
    float delay;
    int frames;  // until the switch
  };
  // At 60 frames a second 0.5 s takes 30 frames. The values -1 and 0.0001 are over by the next
  // frame, yet they are not zero, so they still go through the wait and the tap blocker.
  for (const Case c : {Case{0.5f, 30}, Case{-1.0f, 1}, Case{1e-4f, 1}}) {
    SCOPED_TRACE(c.delay);
    LoadUi();
    Tick();
    engine::LogCapture log;
    controller->ShowPopUp(PopUpType::Settings, c.delay, 4);
    EXPECT_TRUE(blocked());
    EXPECT_FALSE(controller->IsPopUpActive(PopUpType::Settings));

    int frames = 0;
    while (!controller->IsPopUpActive(PopUpType::Settings) && frames < 120) {
      // Taps during the wait land on the blocker, not on the menu beneath.
      if (frames == 0) engine::EventSystem::Tap(CenterOf(settingsBtn));
      Tick();
      ++frames;
      if (!controller->IsPopUpActive(PopUpType::Settings)) {
        EXPECT_TRUE(blocked());
      }
    }
    // One frame of tolerance absorbs rounding in the summed frame times: 29 to 31 frames pass for
    // 0.5 s.
    EXPECT_NEAR(frames, c.frames, 1);
    EXPECT_EQ(CountTapSounds(log), 0) << "the tap during the wait reached no button";
    EXPECT_EQ(settingsPopUp->showParam(), 4);
    EXPECT_FALSE(blocked());

    controller->HidePopUp(PopUpType::Settings, c.delay);
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(TickUntil([&] { return !controller->IsPopUpActive(PopUpType::Settings); }));
    EXPECT_FALSE(blocked());
    // Showing and hiding each raise and lower the blocker once, which makes two of both events
    // within a pass.
    EXPECT_EQ(CountEvents(GameEventType::ActivateTapBlocker), 2);
    EXPECT_EQ(CountEvents(GameEventType::DeactivateTapBlocker), 2);
  }
}

TEST_F(PopUpTest, OnlyTheFirstPopUpOfATypeIsRegisteredAndUnregisteredTypesAreLeftAlone) {
  Orvik::PopUp* second = nullptr;
  engine::GameObject* secondClose = nullptr;
  engine::LogCapture log;
  // The extra pop-up is built after the standard ones, so the controller already holds an `End`
  // pop-up when it meets this one.
  LoadUi([&] { second = MakePopUp("SecondEnd", popUpsRoot, PopUpType::End, secondClose); });
  Tick();
  EXPECT_EQ(controller->GetPopUp(PopUpType::End), endPopUp);
  EXPECT_EQ(second->uiController(), controller) << "it still knows its controller";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "UIController: pop-up 'SecondEnd' has the type 2 of an earlier pop-up; only the first is switched"));

  controller->SwitchPopUpState(PopUpType::End, true, 0);
  EXPECT_TRUE(endPopUp->gameObject()->activeSelf());
  EXPECT_FALSE(second->gameObject()->activeSelf());

  // The scene has no pop-up for Start or None. Asking for them must neither fail nor add an entry,
  // so the library still holds just `End` and `Settings`.
  controller->SwitchPopUpState(PopUpType::Start, true, 3);
  controller->ShowPopUp(PopUpType::None, 0.0f, 0);
  EXPECT_EQ(controller->GetPopUp(PopUpType::Start), nullptr);
  EXPECT_FALSE(controller->IsPopUpActive(PopUpType::Start));
  EXPECT_EQ(controller->popUpLib.size(), 2u);
}

TEST_F(PopUpTest, TheBackdropsFadeEventsCloseThePanelAndThePopUp) {
  LoadUi();
  Tick();
  controller->ShowPopUp(PopUpType::End, 0.0f, 0);
  // An animation event with an unknown name leaves the panel as it is.
  endPopUp->AnimationEvent("DidSomethingElse");
  EXPECT_TRUE(endPopUp->content->activeSelf());

  // The backdrop closes the pop-up in two steps: DidFadeIn hides the content behind the finished
  // backdrop, and DidFadeOut then hides the backdrop and the pop-up itself.
  endPopUp->AnimationEvent("DidFadeIn");
  EXPECT_FALSE(endPopUp->content->activeSelf());
  EXPECT_TRUE(endPopUp->gameObject()->activeSelf());
  EXPECT_EQ(CountEvents(GameEventType::ShowMergeManager), 1);

  endPopUp->AnimationEvent("DidFadeOut");
  EXPECT_FALSE(endPopUp->fader->activeSelf());
  EXPECT_FALSE(endPopUp->gameObject()->activeSelf());

  controller->ShowPopUp(PopUpType::Settings, 0.0f, 0);
  settingsPopUp->AnimationEvent("DidFadeIn");
  EXPECT_EQ(CountEvents(GameEventType::ShowMergeManager), 1) << "only the end pop-up sends it";
}

TEST_F(PopUpTest, TheSettingsButtonOpensTheSettingsAndItsCloseButtonClosesThemWithOneTapSoundEach) {
  // Haptic feedback is switched on first because the vibrator calls are counted along with the tap
  // sounds.
  Orvik::Config::isHapticFeedbackEnabled(true);
  // A cast to a reference throws std::bad_cast on a mismatch, so the test cannot go on with a
  // vibrator that records nothing.
  auto& vibrator = dynamic_cast<engine::RecordingVibrator&>(engine::Platform::vibrator());
  LoadUi();
  Tick();
  engine::LogCapture log;

  TapOn(settingsBtn);
  EXPECT_TRUE(controller->IsPopUpActive(PopUpType::Settings));
  EXPECT_EQ(CountTapSounds(log), 1);
  EXPECT_EQ(vibrator.calls.size(), 1u);
  EXPECT_EQ(CountEvents(GameEventType::ShowGameMenu), 0);

  TapOn(settingsCloseBtn);
  EXPECT_FALSE(controller->IsPopUpActive(PopUpType::Settings));
  // The counts are running totals, so 2 means that the close button added one sound, not two.
  EXPECT_EQ(CountTapSounds(log), 2);
  EXPECT_EQ(vibrator.calls.size(), 2u);
  EXPECT_EQ(CountEvents(GameEventType::ShowGameMenu), 1) << "closing the settings brings the menu back";
  EXPECT_TRUE(controller->menu->activeSelf());
}

}  // namespace
