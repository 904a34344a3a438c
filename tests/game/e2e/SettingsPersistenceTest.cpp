/*
 * Checks that the settings switches survive a restart by following them through three runs on one
 * temporary folder. Each run tears down the scene and the static state, points the platform at the
 * same folder and loads the menu again. The state is observed in three places: the sprites of the
 * switches, the game's configuration, and the preference file read separately from the game.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Config.h"
#include "game/core/GameStatics.h"
#include "game/ui/PopUpType.h"
#include "game/ui/ToggleSwitch.h"
#include "game/ui/popups/Settings.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/e2e/MenuTestScene.h"

namespace {

using Orvik::Config;
using Orvik::PopUpType;

// The settings switches tapped in the game's scene, then the game started
// again on the same data folder: the static state reset and the scene built
// anew, as a new process would.
class SettingsPersistenceTest : public OrvikTest::MenuTestScene {
 protected:
  // Off the folder before it is removed.
  ~SettingsPersistenceTest() override {
    // This body runs before the folder member is destroyed, whereas the inherited scene would
    // outlive the folder if left to the base class.
    scene.reset();
    Orvik::ResetGameStatics();
  }

  // The platform must point at the folder before the menu loads, or the run would start from other
  // preferences. Pop-up pointers from the previous run are invalid afterwards and must be fetched
  // again; LoadMenu renews the inherited ones.
  void StartGame() {
    scene.reset();
    Orvik::ResetGameStatics();
    ASSERT_TRUE(engine::Platform::UseHeadless(folder.path()));
    LoadMenu();
  }

  // Fatal assertions need a void function, so failures are recorded here and a null result is left
  // for the caller to assert on.
  Orvik::UI::Settings* OpenSettings() {
    engine::Transform* header = controller->menu->transform()->Find("MenuHeader");
    EXPECT_NE(header, nullptr);
    if (header == nullptr) return nullptr;
    Tap(header->Find("SettingsBtn")->gameObject()->GetComponent<engine::Button>());
    EXPECT_TRUE(controller->IsPopUpActive(PopUpType::Settings));
    Tick();
    return dynamic_cast<Orvik::UI::Settings*>(controller->GetPopUp(PopUpType::Settings));
  }

  // Index 0 is haptics, 1 game sounds and 2 UI sounds, the same order that Shown and Stored
  // report.
  void Flip(Orvik::UI::Settings& settings, int index) {
    Tap(settings.toggles[static_cast<size_t>(index)]->gameObject()->GetComponent<engine::Button>());
  }

  void Close(Orvik::UI::Settings& settings) {
    Tap(settings.content->transform()->Find("CloseBtn")->gameObject()->GetComponent<engine::Button>());
    EXPECT_FALSE(controller->IsPopUpActive(PopUpType::Settings));
  }

  // Reads what the player sees: a switch counts as on only with the \"ToggleOn\" sprite, and any
  // other sprite counts as off.
  static std::vector<bool> Shown(const Orvik::UI::Settings& settings) {
    std::vector<bool> on;
    for (const Orvik::ToggleSwitch* toggle : settings.toggles) on.push_back(toggle->background->sprite() == "ToggleOn");
    return on;
  }

  // The three keys as the preference file holds them (-1: missing).
  std::vector<int> Stored() const {
    // A new store is opened on every call, so the values come from the file and not from what the
    // running game holds in memory.
    const engine::FilePreferenceStore file(folder / "preferences.json");
    return {file.GetInt(Config::ppHaptic, -1), file.GetInt(Config::ppSoundGameSfx, -1),
            file.GetInt(Config::ppSoundUISfx, -1)};
  }

  engine::testing::TempFolder folder;
};

TEST_F(SettingsPersistenceTest, SwitchesTappedOffAndOnAreReadBackByTheNextRun) {
  StartGame();
  Orvik::UI::Settings* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(Shown(*settings), (std::vector<bool>{true, true, true})) << "a first run has every switch on";
  Flip(*settings, 0);
  Flip(*settings, 2);
  EXPECT_EQ(Shown(*settings), (std::vector<bool>{false, true, false}));
  Close(*settings);
  // The game sounds were never touched, yet their key must be present as 1 and not missing as -1.
  EXPECT_EQ(Stored(), (std::vector<int>{0, 1, 0}));

  StartGame();
  EXPECT_FALSE(Config::isHapticFeedbackEnabled());
  EXPECT_TRUE(Config::isGameSfxOn());
  EXPECT_FALSE(Config::isUISfxOn());
  settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(Shown(*settings), (std::vector<bool>{false, true, false}));
  Flip(*settings, 0);
  Flip(*settings, 1);
  Close(*settings);

  StartGame();
  // Read after the restart, so loading must also have left the file as it was. Flipping 0 and 1
  // turned {0, 1, 0} into {1, 0, 0}.
  EXPECT_EQ(Stored(), (std::vector<int>{1, 0, 0}));
  settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(Shown(*settings), (std::vector<bool>{true, false, false}));
}

}  // namespace
