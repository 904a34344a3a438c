/*
 * Tests the settings pop-up as its builder assembles it, and the toggle switch alone on a
 * hand-made object. SetUp loads a canvas with a controller, builds the pop-up below it and opens
 * it, and a further frame wires the switches so that they answer taps. Taps go through the event
 * system to an object's centre, and the results are read from Config, the preference store, the
 * switches' sprites and the recorded link openings. Switch sprites are refreshed from the stored
 * settings on opening, and a tap on a switch writes its setting back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "content/scene/SettingsPopUpBuilder.h"
#include "content/scene/UiBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Config.h"
#include "game/core/EventManager.h"
#include "game/ui/PopUpType.h"
#include "game/ui/ToggleSwitch.h"
#include "game/ui/UIController.h"
#include "game/ui/popups/Settings.h"
#include "tests/game/GameTestScene.h"

namespace {

using Orvik::Config;
using Orvik::GameEventType;
using Orvik::PopUpType;
using Orvik::ToggleSwitch;

// The settings pop-up as the scene builds it, under a canvas with the UI
// controller, opened and tapped at canvas points.
class SettingsPopUpTest : public OrvikTest::GameTestScene {
 protected:
  void SetUp() override {
    // Set before the pop-up is built and opened, because opening it puts this text behind "v-" in
    // the version label.
    engine::Platform::SetAppVersion("1.2.0");
    Config::Init();
    LoadScene([this](engine::Scene&) {
      engine::GameObject::Create("EventManager")->AddComponent<Orvik::EventManager>();
      engine::GameObject* canvas = engine::GameObject::Create("Canvas");
      canvas->AddComponent<engine::Canvas>();
      controller = canvas->AddComponent<Orvik::UIController>();
      engine::GameObject* popUps = Orvik::UiBuilding::Child(*canvas, "PopUps");
      Orvik::UiBuilding::AddStretchedRect(*popUps);
      settings = Orvik::BuildSettingsPopUp(*popUps);
    });
    Tick();
    Open();
  }

  void Open() {
    controller->SwitchPopUpState(PopUpType::Settings, true, 0);
    Tick();  // the pop-up's first frame wires its switches
  }

  // Taps the centre of the graphic at a path below the pop-up and runs one frame. A failed ASSERT
  // returns from this helper alone, so the calling test continues without the tap.
  void TapObject(const std::string& path) {
    // Down the names of the path, one child at a time.
    engine::Transform* found = settings->transform();
    size_t from = 0;
    // For "Content/Haptic/Switch", 21 characters long, the slices run from 0 to 7, 8 to 14 and 15
    // to 21. The last search finds no slash, and min turns its npos into the length; from then
    // becomes 22 and the loop ends. A name that isn't found ends it early with null.
    while (found != nullptr && from <= path.size()) {
      const size_t to = std::min(path.find('/', from), path.size());
      found = found->Find(std::string_view(path).substr(from, to - from));
      from = to + 1;
    }
    ASSERT_NE(found, nullptr) << path;
    auto* graphic = found->gameObject()->GetComponent<engine::Graphic>();
    ASSERT_NE(graphic, nullptr) << path;
    engine::EventSystem::Tap(graphic->canvasRect().center());
    Tick();
  }

  std::string SpriteOf(int index) const { return settings->toggles[static_cast<size_t>(index)]->background->sprite(); }

  Orvik::UIController* controller = nullptr;
  Orvik::UI::Settings* settings = nullptr;
};

class ToggleSwitchTest : public OrvikTest::GameTestScene {};

TEST_F(ToggleSwitchTest, TheBackgroundShowsTheSpriteColourAndKnobEndOfTheState) {
  LoadScene([](engine::Scene&) {});
  engine::GameObject* object = engine::GameObject::Create("Switch");
  object->AddComponent<engine::RectTransform>()->sizeDelta(engine::Vector2(200.0f, 100.0f));
  auto* toggle = object->AddComponent<ToggleSwitch>();
  toggle->background = object->AddComponent<engine::Image>();
  // Both lists are indexed by state, off first and on second.
  toggle->sprites = {"Off", "On"};
  toggle->colors = {engine::Color::gray, engine::Color::green};
  engine::GameObject* knob = engine::GameObject::Create("Knob", object->transform());
  toggle->knob = knob->AddComponent<engine::RectTransform>();
  toggle->knob->sizeDelta(engine::Vector2(80.0f, 80.0f));
  // This order covers a change in each direction as well as setting the same state twice.
  for (bool state : {true, false, false, true}) {
    SCOPED_TRACE(state);
    toggle->state(state);
    EXPECT_EQ(toggle->state(), state);
    EXPECT_EQ(toggle->background->sprite(), state ? "On" : "Off");
    EXPECT_EQ(toggle->background->color(), state ? engine::Color::green : engine::Color::gray);
    // 10 in from the state's end of the -100 .. 100 track.
    const engine::Rect rect = toggle->knob->rect();
    // The rectangle is relative to the knob's own origin, so its left edge on the track is the
    // local position plus xMin. The knob is 80 wide: off puts the edge at -100 + 10 = -90, on at
    // 100 - 10 - 80 = 10.
    const float left = toggle->knob->transform()->localPosition().x + rect.xMin();
    EXPECT_FLOAT_EQ(left, state ? 10.0f : -90.0f);
  }
}

TEST_F(SettingsPopUpTest, OpeningShowsTheVersionAndTheStoredSettings) {
  EXPECT_EQ(settings->appVersionTxt->text(), "v-1.2.0");
  ASSERT_EQ(settings->toggles.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SpriteOf(i), "ToggleOn") << i;

  // The setting is changed while the pop-up is closed, so the new sprite can appear only if
  // opening reads the stored values again.
  controller->SwitchPopUpState(PopUpType::Settings, false, 0);
  Config::isGameSfxOn(false);
  Open();
  EXPECT_EQ(SpriteOf(0), "ToggleOn");
  EXPECT_EQ(SpriteOf(1), "ToggleOff");
  EXPECT_EQ(SpriteOf(2), "ToggleOn");
}

TEST_F(SettingsPopUpTest, EachSwitchFlipsAndStoresItsOwnSetting) {
  struct Case {
    const char* row;
    const std::string& key;
    // The setting's name is overloaded as getter and setter, and this pointer type selects the
    // getter.
    bool (*value)();
    int index;
  };
  const Case cases[] = {
      {"Haptic", Config::ppHaptic, &Config::isHapticFeedbackEnabled, 0},
      {"GameSfx", Config::ppSoundGameSfx, &Config::isGameSfxOn, 1},
      {"UISfx", Config::ppSoundUISfx, &Config::isUISfxOn, 2},
  };
  engine::PreferenceStore& preferences = engine::Platform::preferences();
  // The settings start switched on. Each row taps twice, off and on again, so the next row finds
  // the same starting state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    TapObject(std::string("Content/") + c.row + "/Switch");
    EXPECT_FALSE(c.value());
    // The fallback of -1 differs from both stored values, so a key that was never written fails
    // here instead of passing as off.
    EXPECT_EQ(preferences.GetInt(c.key, -1), 0);
    EXPECT_EQ(SpriteOf(c.index), "ToggleOff");
    TapObject(std::string("Content/") + c.row + "/Switch");
    EXPECT_TRUE(c.value());
    EXPECT_EQ(preferences.GetInt(c.key, -1), 1);
    EXPECT_EQ(SpriteOf(c.index), "ToggleOn");
  }
}

TEST_F(SettingsPopUpTest, ASwitchUnderAnyOtherNameChangesNothing) {
  // The handler tells the switches apart by the name of the row above them. Under a name it
  // doesn't know there is no setting to flip, and it leaves the sprites alone too, as the marker
  // set below shows.
  settings->toggles[1]->transform()->parent()->gameObject()->name("Music");
  settings->toggles[1]->background->sprite("Untouched");
  settings->SwitchHandler(settings->toggles[1]);
  EXPECT_TRUE(Config::isGameSfxOn());
  EXPECT_EQ(SpriteOf(1), "Untouched") << "the switches were not refreshed";
}

TEST_F(SettingsPopUpTest, ThePrivacyButtonOpensThePageAndTheCloseButtonsCloseThePopUp) {
  // The cast throws if the platform's opener isn't the recording one, so the link is checked in a
  // list and not by opening a page.
  auto& opener = dynamic_cast<engine::RecordingUrlOpener&>(engine::Platform::urlOpener());
  TapObject("Content/PrivacyPolicyBtn");
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0], Config::privacyPolicyLink());
  // Opening the privacy page leaves the pop-up open, so the close button below still has something
  // to close.
  EXPECT_TRUE(controller->IsPopUpActive(PopUpType::Settings));

  TapObject("Content/CloseBtn");
  EXPECT_FALSE(controller->IsPopUpActive(PopUpType::Settings));
  EXPECT_EQ(CountEvents(GameEventType::ShowGameMenu), 1);

  Open();
  // Beside the panel: the backdrop's own close button.
  engine::EventSystem::Tap(engine::Vector2(540.0f, 60.0f));
  Tick();
  EXPECT_FALSE(controller->IsPopUpActive(PopUpType::Settings));

  Open();
  TapObject("Content/Title");  // a tap on the panel itself keeps it open
  EXPECT_TRUE(controller->IsPopUpActive(PopUpType::Settings));
}

}  // namespace
