/*
 * Checks how Config reads, repairs and writes the stored preferences, and how a press starts the
 * battle clock. Config::Init loads the first version and the three switches into static state and
 * writes the result back; the setters write their keys themselves. Init works once until
 * ResetStatics, so tests that need several starts reset in between. The battle start time lives in
 * Gamification, so the fixture loads a scene that holds one.
 */
#include "game/core/Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "game/core/GameSettings.h"
#include "game/core/GameStatics.h"
#include "game/core/Gamification.h"
#include "game/services/Utilities.h"

namespace Orvik {
namespace {

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    scene = std::make_unique<engine::Scene>("config", [](engine::Scene&) {
      engine::GameObject::Create("Gamification")->AddComponent<Gamification>();
    });
    scene->Load();
    // A fatal failure here keeps the test body from running, which matters because
    // battleStartTime() dereferences Instance.
    ASSERT_NE(Gamification::Instance, nullptr);
  }
  void TearDown() override {
    // Destroying the scene also clears Gamification::Instance, which one test below relies on.
    scene.reset();
    ResetGameStatics();
  }

  static engine::PreferenceStore& prefs() { return engine::Platform::preferences(); }
  static float battleStartTime() { return Gamification::Instance->battleStartTime; }

  // Gamification complains about the missing settings asset; not ours to see.
  engine::LogCapture quiet;
  std::unique_ptr<engine::Scene> scene;
};

// Config::Init writes at once; a damaged preferences file (and the player
// identity it may hold) is kept aside first, not overwritten.
TEST_F(ConfigTest, ADamagedPreferencesFileIsKeptAsCorrupt1BeforeInitWrites) {
  const std::filesystem::path file = engine::Platform::persistentDataPath() / "preferences.json";
  // The text breaks off after a comma with braces still open, so it cannot be parsed as JSON.
  const std::string damaged = R"({"values":{"UserID":{"type":"string","value":"player-7"},)";
  std::ofstream(file, std::ios::binary) << damaged;
  engine::Platform::SetPreferences(std::make_unique<engine::FilePreferenceStore>(file));

  Config::Init();

  // No stored version could be read from the damaged file, so the run counts as the first.
  EXPECT_TRUE(Config::isInitialSession);
  std::ifstream copy(file.string() + ".corrupt-1", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), std::istreambuf_iterator<char>()), damaged);
  // A second store reads the file from disk, which shows that Init did not leave the value in
  // memory alone.
  EXPECT_EQ(engine::FilePreferenceStore(file).GetString("InitialVersion"), "1.2.0");
}

TEST_F(ConfigTest, FirstRunStoresTheRunningVersionAndTurnsEverySwitchOn) {
  Config::Init();

  EXPECT_TRUE(Config::isInited);
  EXPECT_TRUE(Utilities::isInited);
  EXPECT_TRUE(Config::isInitialSession);
  EXPECT_EQ(Config::initialVersion(), "1.2.0");
  EXPECT_EQ(prefs().GetString("InitialVersion"), "1.2.0");
  // 1.2.0 becomes 1200, a form that can be compared as a number.
  EXPECT_EQ(Config::initialVersionNum, 1200);
  EXPECT_EQ(Config::currentVersionNum, 1200);
  EXPECT_TRUE(Config::isHapticFeedbackEnabled());
  EXPECT_TRUE(Config::isGameSfxOn());
  EXPECT_TRUE(Config::isUISfxOn());
  // The default of -1 tells a missing key from a stored 0 or 1.
  EXPECT_EQ(prefs().GetInt("HapticFeedback", -1), 1);
  EXPECT_EQ(prefs().GetInt("GameSfxOn", -1), 1);
  EXPECT_EQ(prefs().GetInt("UISfxOn", -1), 1);
}

TEST_F(ConfigTest, OnlyAStoredOneTurnsASwitchOn) {
  struct Case {
    const char* label;
    int stored;
    bool expected;
  };
  for (const Case& c : {Case{"zero", 0, false}, Case{"one", 1, true}, Case{"two", 2, false},
                        Case{"negative", -1, false}}) {
    SCOPED_TRACE(c.label);
    // Without this Init would do nothing from the second case on. DeleteAll also takes away the
    // version the previous case stored.
    Config::ResetStatics();
    prefs().DeleteAll();
    prefs().SetInt("HapticFeedback", c.stored);
    prefs().SetInt("GameSfxOn", c.stored);
    prefs().SetInt("UISfxOn", c.stored);

    Config::Init();

    EXPECT_EQ(Config::isHapticFeedbackEnabled(), c.expected);
    EXPECT_EQ(Config::isGameSfxOn(), c.expected);
    EXPECT_EQ(Config::isUISfxOn(), c.expected);
    // Init writes back what it decided, so a stored 2 or -1 becomes 0.
    EXPECT_EQ(prefs().GetInt("HapticFeedback", -1), c.expected ? 1 : 0);
  }
}

TEST_F(ConfigTest, ASwitchStoredAsTextCountsAsOff) {
  // The key holds a string, not an integer; Init takes it as off and replaces it with the integer
  // 0.
  prefs().SetString("HapticFeedback", "1");
  Config::Init();
  EXPECT_FALSE(Config::isHapticFeedbackEnabled());
  EXPECT_EQ(prefs().GetInt("HapticFeedback", -1), 0);
}

TEST_F(ConfigTest, AfterAnUpdateTheFirstVersionAndItsCharacterTableStay) {
  prefs().SetString("InitialVersion", "1.0.0");
  Config::Init();

  EXPECT_FALSE(Config::isInitialSession);
  EXPECT_EQ(Config::initialVersion(), "1.0.0");
  EXPECT_EQ(prefs().GetString("InitialVersion"), "1.0.0");
  EXPECT_EQ(Config::initialVersionNum, 1000);
  EXPECT_EQ(Config::currentVersionNum, 1200);

  GameSettings settings;
  settings.characterSettings.resize(2);
  settings.characterSettings[0].opponentCount = 3;
  settings.characterSettings[1].opponentCount = 4;
  // The first version picks the table: 1.0.0 gets entry 0 with 3 opponents, although the running
  // version is 1.2.0.
  EXPECT_EQ(settings.character().opponentCount, 3);
}

TEST_F(ConfigTest, AStoredFirstVersionThatIsNotAVersionTextIsReplacedByTheRunningVersion) {
  struct Case {
    const char* name;
    void (*store)(engine::PreferenceStore&);
  };
  const Case cases[] = {
      {"a number", [](engine::PreferenceStore& p) { p.SetInt("InitialVersion", 7); }},
      {"empty", [](engine::PreferenceStore& p) { p.SetString("InitialVersion", ""); }},
      {"too long", [](engine::PreferenceStore& p) { p.SetString("InitialVersion", std::string(33, '1')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config::ResetStatics();
    engine::LogCapture log;
    c.store(prefs());
    Config::Init();

    // Something was stored, even if unusable, so this is not taken for a first session.
    EXPECT_FALSE(Config::isInitialSession);
    EXPECT_EQ(Config::initialVersion(), "1.2.0");
    EXPECT_EQ(prefs().GetString("InitialVersion"), "1.2.0");
    const std::vector<std::string> warnings = log.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    // rfind from position 0 can match at the start alone, so this is a starts-with test.
    EXPECT_EQ(warnings[0].rfind("Config: the stored \"InitialVersion\" is not a version text", 0), 0u) << warnings[0];
  }
  // The longest version text is kept.
  Config::ResetStatics();
  // The four characters of "1.0." and maxVersionLength - 4 zeros make exactly maxVersionLength.
  prefs().SetString("InitialVersion", "1.0." + std::string(Config::maxVersionLength - 4, '0'));
  Config::Init();
  EXPECT_EQ(Config::initialVersion().size(), Config::maxVersionLength);
}

TEST_F(ConfigTest, InitRunsOnce) {
  Config::Init();
  Config::isGameSfxOn(false);
  // Changed behind Config's back: a second Init that read the store again would turn the switch
  // on.
  prefs().SetInt("GameSfxOn", 1);
  Config::Init();
  EXPECT_FALSE(Config::isGameSfxOn());
}

TEST_F(ConfigTest, SwitchSettersWriteTheirKeys) {
  Config::isHapticFeedbackEnabled(false);
  Config::isGameSfxOn(true);
  Config::isUISfxOn(false);
  EXPECT_EQ(prefs().GetInt("HapticFeedback", -1), 0);
  EXPECT_EQ(prefs().GetInt("GameSfxOn", -1), 1);
  EXPECT_EQ(prefs().GetInt("UISfxOn", -1), 0);
  Config::initialVersion("2.0.1");
  EXPECT_EQ(prefs().GetString("InitialVersion"), "2.0.1");
}

TEST_F(ConfigTest, OnlyAPressAfterMovementIsAllowedStartsTheBattleClock) {
  // Moves the time off 0, because a clock started at 0 would look the same as one never started.
  scene->Tick(0.2);
  ASSERT_GT(engine::Time::time(), 0.0f);

  Config::isPointerDown(true);
  EXPECT_TRUE(Config::isPointerDown());
  EXPECT_EQ(battleStartTime(), 0.0f);
  EXPECT_FALSE(Config::isBattleActive());
  Config::isPointerDown(false);

  Config::playerMovementAllowed = true;
  scene->Tick(0.1);
  Config::isPointerDown(true);
  // 0.2 s and 0.1 s have passed, so the press is stamped 0.3.
  EXPECT_FLOAT_EQ(battleStartTime(), 0.3f);
  EXPECT_TRUE(Config::isBattleActive());

  // Later presses leave the clock alone.
  Config::isPointerDown(false);
  // Moves the time on to 0.4, so a clock started again would show.
  scene->Tick(0.1);
  Config::isPointerDown(true);
  EXPECT_FLOAT_EQ(battleStartTime(), 0.3f);
}

TEST_F(ConfigTest, NoBattleIsActiveWithoutGamification) {
  scene.reset();
  ASSERT_EQ(Gamification::Instance, nullptr);
  Config::playerMovementAllowed = true;
  // With no instance to hold the start time, the press is still accepted but no battle begins.
  Config::isPointerDown(true);
  EXPECT_FALSE(Config::isBattleActive());
}

TEST_F(ConfigTest, PrivacyPolicyLinkEndsWithTheProductNameAsAPathPart) {
  EXPECT_EQ(Config::privacyPolicyLink(), "https://orvik.example/privacy/orvik-arena");
}

}  // namespace
}  // namespace Orvik
