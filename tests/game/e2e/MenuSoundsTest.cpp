/*
 * Records what the menu plays and how often it vibrates around single taps, and checks both
 * against exact expectations. The fixture attaches the recorder in its constructor, before SetUp
 * loads the scene, and looks up the settings button from the menu's hierarchy. During takes the
 * counts before a tap and reports only what was added after it, so sounds from loading or earlier
 * taps never leak into a result. The tests run such moments over the settings pop-up, its
 * switches, the card button and the battle button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Vibrator.h"
#include "engine/ui/Button.h"
#include "game/core/Currency.h"
#include "game/core/Finance.h"
#include "game/core/Gamification.h"
#include "game/ui/CardPurchaseButton.h"
#include "game/ui/PopUpType.h"
#include "game/ui/ToggleSwitch.h"
#include "game/ui/popups/Settings.h"
#include "tests/game/e2e/MenuTestScene.h"

namespace {

using Strings = std::vector<std::string>;

// The menu's taps heard on the recording audio backend ("group/clip" of each
// sound started) and felt on the recording vibrator.
class MenuSoundsTest : public OrvikTest::MenuTestScene {
 protected:
  MenuSoundsTest() { recorder = &RecordAudio(); }

  void SetUp() override {
    LoadMenu();
    settingsBtn = controller->menu->transform()
                      ->Find("MenuHeader")
                      ->Find("SettingsBtn")
                      ->gameObject()
                      ->GetComponent<engine::Button>();
  }

  // What one moment added: clips in the order they started, so repeats and order count in a
  // comparison, and the number of vibrator calls.
  struct Felt {
    Strings heard;
    size_t vibrations;
  };

  // Both logs keep growing over the test, so the result is a difference: with 5 events before and
  // 7 after, events 5 and 6 are examined. Frames run inside the callback belong to the moment;
  // sounds starting later do not.
  Felt During(const std::function<void()>& moment) {
    const size_t eventsBefore = recorder->events.size();
    const size_t vibrationsBefore = Vibrations();
    moment();
    Felt felt{{}, Vibrations() - vibrationsBefore};
    for (size_t i = eventsBefore; i < recorder->events.size(); ++i) {
      const auto& event = recorder->events[i];
      // The recorder logs other kinds of event too; letting them through would add entries that
      // are not sounds starting.
      if (event.kind == engine::RecordingAudioBackend::Kind::Play) felt.heard.push_back(event.group + "/" + event.clip);
    }
    return felt;
  }

  static size_t Vibrations() {
    // Casting to a reference throws if the platform's vibrator is not the recording one, so a
    // wrong setup cannot pass as zero vibrations.
    return dynamic_cast<engine::RecordingVibrator&>(engine::Platform::vibrator()).calls.size();
  }

  // Returns null when the pop-up is missing or of another type; callers that use the result must
  // check it.
  Orvik::UI::Settings* OpenSettings() {
    Tap(settingsBtn);
    Tick();  // the pop-up's first frame wires its switches
    return dynamic_cast<Orvik::UI::Settings*>(controller->GetPopUp(Orvik::PopUpType::Settings));
  }

  engine::Button* ButtonIn(const Orvik::UI::Settings& settings, const char* name) {
    return settings.content->transform()->Find(name)->gameObject()->GetComponent<engine::Button>();
  }

  engine::RecordingAudioBackend* recorder = nullptr;
  engine::Button* settingsBtn = nullptr;
};

TEST_F(MenuSoundsTest, TheSettingsButtonsTapOnceAndThePrivacyButtonTwice) {
  Felt felt = During([&] { OpenSettings(); });
  EXPECT_EQ(felt.heard, Strings{"UI/ButtonTap"});
  EXPECT_EQ(felt.vibrations, 1u);
  // The pop-up opened inside the callback, which returns nothing, so it is fetched here for the
  // taps that follow.
  Orvik::UI::Settings* settings = dynamic_cast<Orvik::UI::Settings*>(controller->GetPopUp(Orvik::PopUpType::Settings));
  ASSERT_NE(settings, nullptr);

  felt = During([&] { Tap(ButtonIn(*settings, "PrivacyPolicyBtn")); });
  // The inner parentheses keep the comma in the list from splitting the macro's arguments.
  EXPECT_EQ(felt.heard, (Strings{"UI/ButtonTap", "UI/ButtonTap"}));

  felt = During([&] { Tap(ButtonIn(*settings, "CloseBtn")); });
  EXPECT_EQ(felt.heard, Strings{"UI/ButtonTap"});
  EXPECT_EQ(felt.vibrations, 1u);
  EXPECT_FALSE(controller->IsPopUpActive(Orvik::PopUpType::Settings));
}

// The cases share one open pop-up and run in order, so each starts from the state the previous one
// left. Turning the UI sounds off is silent, while turning them on is already heard.
TEST_F(MenuSoundsTest, EachSwitchSoundsItsNewStateExceptTheUiSoundsGoingOff) {
  Orvik::UI::Settings* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  struct Case {
    int toggle;
    Strings heard;
  };
  // Haptics, game sounds and UI sounds: off, then on again.
  const Case cases[] = {
      {0, {"UI/SwitchToggleOff"}},
      {0, {"UI/SwitchToggleOn"}},
      {1, {"UI/SwitchToggleOff"}},
      {1, {"UI/SwitchToggleOn"}},
      {2, {}},
      {2, {"UI/SwitchToggleOn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    const Felt felt = During(
        [&] { Tap(settings->toggles[static_cast<size_t>(c.toggle)]->gameObject()->GetComponent<engine::Button>()); });
    EXPECT_EQ(felt.heard, c.heard);
    EXPECT_EQ(felt.vibrations, 0u) << "a switch gives no haptic";
  }
}

// The first and last cards are measured apart, so the set must need at least two. With three, the
// budget is 120 gold, the loop buys card 2 unmeasured, and the last tap completes the set.
TEST_F(MenuSoundsTest, ACardSoundsItsPurchaseAndTheLastOfASetTheUpgrade) {
  const int needed = Orvik::Gamification::Instance->purchaseCountToUpgrade();
  Orvik::Finance::SetValue(Orvik::Currency::Gold, 40 * needed, false);
  Tick();
  Felt felt = During([&] { Tap(board->purchaseButton); });
  EXPECT_EQ(felt.heard, Strings{"UI/UpgradePurchase"});
  EXPECT_GE(felt.vibrations, 1u);

  for (int card = 2; card < needed; ++card) Tap(board->purchaseButton);
  felt = During([&] {
    Tap(board->purchaseButton);
    // The upgrade sound follows the last card after a delay, so the measured moment has to stay
    // open past the tap's own frame.
    TickSeconds(0.4);
  });
  EXPECT_EQ(felt.heard, (Strings{"UI/UpgradePurchase", "UI/CharacterUpgrade"}));
}

TEST_F(MenuSoundsTest, TheBattleButtonTaps) {
  const Felt felt = During([&] { Tap(board->startBattleBtn); });
  EXPECT_EQ(felt.heard, Strings{"UI/ButtonTap"});
  EXPECT_EQ(felt.vibrations, 1u);
}

}  // namespace
