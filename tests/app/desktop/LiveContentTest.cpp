// Live reload of the designer values (orvik --watch) at the scene level: a
// good edit made while the game is on the menu rebuilds the game with it; a
// bad one is refused with a banner and the game keeps its values.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/desktop/ContentWatch.h"
#include "app/desktop/GameProgress.h"
#include "app/desktop/LiveContent.h"
#include "app/desktop/ReloadBanner.h"
#include "content/scene/SettingsAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameStatics.h"
#include "game/core/Gamification.h"
#include "tests/app/replay/ContentCopy.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

// Each test works on its own copy of the whole content folder, made in SetUp, so edits to settings
// or world files never reach the real ones. The game's statics outlive a test in one process, so
// they are reset both before and after it.
class LiveContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Orvik::ResetGameStatics();
    char pattern[] = "/tmp/orvik-live-content-XXXXXX";
    // mkdtemp fills in the X's of the array in place, so the folder's name can be read from it
    // only after this call.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    contentDir = folder / "content";
    fs::copy(Orvik::SettingsAssets::ContentDir(), contentDir, fs::copy_options::recursive);
    gameFile = contentDir / "settings" / Orvik::SettingsAssets::gameSettingsFile;
  }
  void TearDown() override {
    engine::Resources::Clear();
    Orvik::ResetGameStatics();
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of TearDown.
    fs::remove_all(folder, ignored);
  }

  // Frames until the warm-up is over and the menu takes taps.
  static bool TickToMenu(engine::Scene& scene, OrvikDesktop::GameProgress& progress) {
    // At most 600 frames of 1/60 s, ten seconds of game time. A game that never gets there gives
    // false instead of hanging the test.
    for (int frame = 0; frame < 600 && !progress.onMenu(); ++frame) scene.Tick(kFrame);
    return progress.onMenu();
  }

  // Read through the running game's own instance and not through LiveContent, so it shows what the
  // built scene plays with. It needs a loaded scene.
  static float PostBattleTimeInUse() { return Orvik::Gamification::Instance->gameSettings->postBattleTime; }

  // Edits the raw text, so it can break a field's name as well as a value. Only the first match is
  // replaced. The ASSERT leaves just this helper: without a match the file stays as it was and the
  // calling test runs on.
  void EditGameSettings(const std::string& from, const std::string& to) const {
    std::ifstream in(gameFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    OrvikReplayTest::WriteText(gameFile, text);
  }

  fs::path folder;
  fs::path contentDir;
  fs::path gameFile;
};

TEST_F(LiveContentTest, AGoodEditRebuildsTheGameWithItAndABadOneIsRefusedWithABanner) {
  OrvikDesktop::ContentWatch watch(contentDir);
  OrvikDesktop::LiveContent live(contentDir);
  std::string error;
  ASSERT_TRUE(live.Load(error)) << error;
  OrvikDesktop::GameProgress progress;
  progress.Connect();
  ASSERT_TRUE(TickToMenu(*live.scene(), progress));
  // Taken from the content, so the test holds whatever value the designers choose: with 3 in the
  // file, the edit below would write 4.5.
  const float before = PostBattleTimeInUse();
  EXPECT_FALSE(watch.Changed(0.0)) << "nothing edited yet";

  nlohmann::json settings = OrvikReplayTest::ReadJson(gameFile);
  settings["postBattleTime"] = before + 1.5f;
  OrvikReplayTest::WriteText(gameFile, settings.dump(2));
  EXPECT_TRUE(watch.Changed(1.0));
  EXPECT_FALSE(watch.Changed(2.0)) << "one change is reported once";

  ASSERT_EQ(live.ReloadValues(error), OrvikDesktop::LiveContent::Reload::Applied) << error;
  progress.Connect();
  ASSERT_TRUE(TickToMenu(*live.scene(), progress)) << "the rebuilt game reaches its menu";
  EXPECT_FLOAT_EQ(PostBattleTimeInUse(), before + 1.5f);
  EXPECT_FLOAT_EQ(live.values().settings.gameSettings.postBattleTime, before + 1.5f);
  EXPECT_EQ(OrvikDesktop::ReloadBanner::Find(), nullptr);

  // A misspelt field: refused as at start-up, the same scene goes on.
  EditGameSettings("\"postBattleTime\"", "\"postBattleTyme\"");
  EXPECT_TRUE(watch.Changed(3.0));
  // Kept only to compare addresses after the refusal. The mended reload further down replaces the
  // scene, so this must not be used past that point.
  const engine::Scene* running = live.scene();
  {
    engine::LogCapture log;
    ASSERT_EQ(live.ReloadValues(error), OrvikDesktop::LiveContent::Reload::Refused);
    EXPECT_FALSE(log.Texts(engine::LogLevel::Error).empty()) << "the error line is logged";
  }
  // The message has to lead a designer to the mistake, so both the file and the misspelt field
  // must be in it.
  EXPECT_NE(error.find("GameSettings.json"), std::string::npos) << error;
  EXPECT_NE(error.find("postBattleTyme"), std::string::npos) << error;
  EXPECT_EQ(live.scene(), running);
  EXPECT_FLOAT_EQ(PostBattleTimeInUse(), before + 1.5f);
  engine::GameObject* banner = OrvikDesktop::ReloadBanner::Find();
  ASSERT_NE(banner, nullptr);
  std::string shown;
  // The banner may spread its message over several texts, so they are joined before the search.
  for (const engine::Text* line : banner->GetComponentsInChildren<engine::Text>()) shown += line->text() + " ";
  EXPECT_NE(shown.find("postBattleTyme"), std::string::npos) << shown;
  live.scene()->Tick(kFrame);
  EXPECT_TRUE(progress.onMenu()) << "the game goes on";

  // Mended: the next reload applies and the banner goes with the old scene.
  EditGameSettings("\"postBattleTyme\"", "\"postBattleTime\"");
  ASSERT_EQ(live.ReloadValues(error), OrvikDesktop::LiveContent::Reload::Applied) << error;
  EXPECT_EQ(OrvikDesktop::ReloadBanner::Find(), nullptr);
}

// Values every file accepts but the content cannot make a battle with (more
// opponents than islands): refused too, and the last good values built again.
TEST_F(LiveContentTest, AnEditTheContentCheckRefusesBringsBackTheLastGoodValues) {
  OrvikDesktop::LiveContent live(contentDir);
  std::string error;
  ASSERT_TRUE(live.Load(error)) << error;
  const fs::path worldFile = contentDir / "world" / "Archipelago.json";
  nlohmann::json world = OrvikReplayTest::ReadJson(worldFile);
  // Counted before the list is cut, because the check after the refusal needs the full number.
  const size_t islands = world["islands"].size();
  world["islands"] = nlohmann::json::array({world["islands"][0], world["islands"][1], world["islands"][2]});
  OrvikReplayTest::WriteText(worldFile, world.dump(2));
  {
    engine::LogCapture log;
    ASSERT_EQ(live.ReloadValues(error), OrvikDesktop::LiveContent::Reload::Refused);
  }
  EXPECT_NE(error.find("islands"), std::string::npos) << error;
  ASSERT_NE(live.scene(), nullptr);
  // The file on disk still holds three islands here, so the full count can only come from the
  // values of the last good load.
  EXPECT_EQ(live.values().archipelago.islands.size(), islands);
  EXPECT_NE(OrvikDesktop::ReloadBanner::Find(), nullptr);
  OrvikDesktop::GameProgress progress;
  // Connected only after the refusal, so it follows the scene that was built again, which must
  // still reach its menu.
  progress.Connect();
  EXPECT_TRUE(TickToMenu(*live.scene(), progress));
}

}  // namespace
