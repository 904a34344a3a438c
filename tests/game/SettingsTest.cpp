/*
 * Checks the game settings from loading to use: the shipped JSON files, the lookups of
 * GameSettings, the boundary distances and the service settings applied to Config and Utilities.
 * SettingsAssets::Load reads a content folder and reports trouble through its error text and the
 * log. Tests of damaged files work on a SettingsCopy, spoil one file in it, load from the copy and
 * compare the message. Config and Utilities keep static state, so the fixture resets it before and
 * after a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/scene/SettingsAssets.h"
#include "engine/core/EngineStatics.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/core/Config.h"
#include "game/core/GameStatics.h"
#include "game/services/Utilities.h"

namespace Orvik {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStatics(); }
  void TearDown() override {
    Config::ResetStatics();
    Utilities::ResetStatics();
    engine::ResetEngineStatics();
  }

  static Collectible::Data Animal(Collectible::Type type, int point, float speed, int count) {
    Collectible::Data data;
    data.type = type;
    data.point = point;
    data.speed = speed;
    data.count = count;
    return data;
  }
};

TEST_F(SettingsTest, TheShippedContentLoads) {
  const SettingsAssets assets = SettingsAssets::Load();
  ASSERT_TRUE(assets.ok()) << assets.error;

  const GameSettings& settings = assets.gameSettings;
  ASSERT_EQ(settings.characterSettings.size(), 2u);
  for (const CharacterSettings& table : settings.characterSettings) {
    EXPECT_EQ(table.opponentCount, 4);
    EXPECT_EQ(table.bodyVerticalPositions.size(), 2u);
    EXPECT_GE(table.battleCharacterUpgradeCount(), 5);
    // The highest battle level has no next target, so a table of 20 levels needs 19 target points.
    EXPECT_GE(table.targetPoints.size() + 1, static_cast<size_t>(table.maxBattleLevel));
  }
  EXPECT_EQ(settings.GetCollectibles().size(), 170u);
  EXPECT_EQ(settings.collectibleLib.size(), 5u);
  EXPECT_GT(settings.postBattleTime, 0.0f);
  EXPECT_FLOAT_EQ(settings.battleStallTime, 20.0f);
  // The squared radius is derived from the radius. At 0 any distance would count as having reached
  // the boundary.
  EXPECT_GT(settings.battleBoundarySettings.boundaryRadiusSqr, 0.0f);
  EXPECT_FALSE(assets.effects.empty());
}

TEST_F(SettingsTest, ServiceSettingsReachConfigAndUtilities) {
  ServiceSettings service;
  service.privacyPolicyBaseAddress = "https://example.test/policy/";
  service.ntpHost = "time.example.test";
  service.ntpPort = 1123;
  service.ntpTimeoutMs = 250;

  // Apply copies the values into the statics; the policy link is the base address with the game's
  // own ending added.
  service.Apply();
  EXPECT_EQ(Config::privacyPolicyLink(), "https://example.test/policy/orvik-arena");
  EXPECT_EQ(Utilities::ntpHost, "time.example.test");
  EXPECT_EQ(Utilities::ntpPort, 1123);
  EXPECT_EQ(Utilities::ntpTimeoutMs, 250);

  // Resetting the statics brings the built-in service settings back.
  Config::ResetStatics();
  Utilities::ResetStatics();
  EXPECT_EQ(Config::privacyPolicyLink(), "https://orvik.example/privacy/orvik-arena");
  EXPECT_EQ(Utilities::ntpHost, "pool.ntp.org");
  EXPECT_EQ(Utilities::ntpPort, 123);
  EXPECT_EQ(Utilities::ntpTimeoutMs, 1000);
}

TEST_F(SettingsTest, TheFirstCharacterTableIsOnlyForAFirstVersion100) {
  GameSettings settings;
  settings.characterSettings.resize(2);
  settings.characterSettings[0].maxBattleLevel = 10;
  settings.characterSettings[1].maxBattleLevel = 20;
  // initialVersionNum picks the table: 1.0.0 gives index 0, while even the next patch, 1.0.1,
  // gives index 1.
  for (const auto& [version, expected] :
       {std::pair{"1.0.0", 10}, std::pair{"1.0.1", 20}, std::pair{"1.1.0", 20}, std::pair{"2.0.0", 20}}) {
    SCOPED_TRACE(version);
    Config::initialVersionNum = Utilities::ConvertVersion(version);
    EXPECT_EQ(settings.character().maxBattleLevel, expected);
  }
}

TEST_F(SettingsTest, CharacterWithoutTablesStaysUsable) {
  engine::LogCapture log;
  // With no tables at all, character() still has to return something that can be read, here with 0
  // battle levels, and log one error.
  GameSettings settings;
  EXPECT_EQ(settings.character().maxBattleLevel, 0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(SettingsTest, DuplicateTypesLookUpTheFirstButAllCount) {
  GameSettings settings;
  settings.collectibleSet = {Animal(Collectible::Type::Duck, 1, 3.0f, 2), Animal(Collectible::Type::Cow, 8, 2.0f, 1),
                             Animal(Collectible::Type::Duck, 5, 9.0f, 1), Animal(Collectible::Type::Goat, 3, 1.0f, 0),
                             Animal(Collectible::Type::Sheep, 4, 1.0f, -2)};
  settings.OnEnable();

  EXPECT_EQ(settings.GetCollectiblePoint(Collectible::Type::Duck), 1);
  EXPECT_FLOAT_EQ(settings.GetCollectibleSpeed(Collectible::Type::Duck), 3.0f);
  using T = Collectible::Type;
  // The list holds as many entries per row as its count, in the order of the rows: two ducks, a
  // cow, a duck. The goat's 0 and the sheep's -2 add none.
  EXPECT_EQ(settings.GetCollectibles(), (std::vector<T>{T::Duck, T::Duck, T::Cow, T::Duck}));
}

TEST_F(SettingsTest, AnUnknownCollectibleTypeLogsAnErrorAndGivesNothing) {
  GameSettings settings;
  settings.collectibleSet = {Animal(Collectible::Type::Duck, 1, 3.0f, 2)};
  settings.OnEnable();
  engine::LogCapture log;

  EXPECT_EQ(settings.GetCollectiblePrefab(Collectible::Type::Cow), nullptr);
  EXPECT_EQ(settings.GetCollectiblePoint(Collectible::Type::Cow), 0);
  EXPECT_EQ(settings.GetCollectibleSpeed(Collectible::Type::Cow), 0.0f);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 3u);
}

TEST_F(SettingsTest, PrefabsResolveOnceTheirModelsAreRegistered) {
  SettingsAssets assets = SettingsAssets::Load();
  ASSERT_TRUE(assets.ok()) << assets.error;
  EXPECT_EQ(assets.gameSettings.GetCollectiblePrefab(Collectible::Type::Cow), nullptr);

  auto cow = std::make_shared<engine::Prefab>("Cow", [](engine::GameObject&) {});
  engine::Resources::Register("Collectibles/Cow", cow);
  // The prefabs are looked up when this is called, so models registered after a load need it run
  // again.
  SettingsAssets::ResolvePrefabs(assets.gameSettings);
  EXPECT_EQ(assets.gameSettings.GetCollectiblePrefab(Collectible::Type::Cow), cow.get());
}

TEST_F(SettingsTest, AReachedRadiusCounts) {
  BattleBoundarySettings boundary;
  boundary.visibleRadius = 3.0f;
  boundary.warningRadius = 4.0f;
  boundary.radius = 5.0f;
  // Init squares the radii, giving 25 for the radius of 5, so the checks can compare squared
  // distances without taking a root.
  boundary.Init();
  EXPECT_FLOAT_EQ(boundary.boundaryRadiusSqr, 25.0f);

  struct Case {
    float distanceSqr;
    bool visible, warning, keep;
  };
  // The distances lie just below or right at a limit: 8.99 shows nothing, 9 the boundary, 16 adds
  // the warning and 25 the forced hold. The comparisons have to be "at least", not "greater than".
  for (const Case& c : {Case{8.99f, false, false, false}, Case{9.0f, true, false, false},
                        Case{16.0f, true, true, false}, Case{24.99f, true, true, false},
                        Case{25.0f, true, true, true}}) {
    SCOPED_TRACE(c.distanceSqr);
    EXPECT_EQ(boundary.ShowBattleBoundary(c.distanceSqr), c.visible);
    EXPECT_EQ(boundary.ShowBattleBoundaryWarning(c.distanceSqr), c.warning);
    EXPECT_EQ(boundary.ForcKeepInBoundary(c.distanceSqr), c.keep);
  }
}

TEST_F(SettingsTest, TheContentFolderCanBeMovedByTheEnvironment) {
  // The folder need not exist: its absence gives the read error checked below.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvik-settings-test-missing";
  setenv("ORVIK_CONTENT_DIR", folder.c_str(), 1);
  EXPECT_EQ(SettingsAssets::ContentDir(), folder);
  engine::LogCapture log;
  const SettingsAssets assets = SettingsAssets::Load();
  // Taken back before the checks, because the last one expects the default folder again and later
  // tests load from it.
  unsetenv("ORVIK_CONTENT_DIR");

  EXPECT_FALSE(assets.ok());
  EXPECT_NE(assets.error.find((folder / "settings" / "GameSettings.json").string() + ": cannot be read"),
            std::string::npos)
      << assets.error;
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{assets.error});
  EXPECT_EQ(SettingsAssets::ContentDir(), std::filesystem::path(ORVIK_DEFAULT_CONTENT_DIR));
}

// A copy of the shipped settings in a folder of its own (other builds may
// run this suite at the same time), removed at the end.
class SettingsCopy {
 public:
  SettingsCopy() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvik-settings-test-XXXXXX").string();
    // mkdtemp writes the real name over the Xs in pattern. On failure root stays empty, which
    // leaves the destructor nothing to remove.
    if (mkdtemp(pattern.data()) == nullptr) return;
    root = pattern;
    std::filesystem::create_directories(root / "settings");
    for (const std::string& name : SettingsAssets::fileNames()) {
      std::filesystem::copy_file(std::filesystem::path(ORVIK_DEFAULT_CONTENT_DIR) / "settings" / name,
                                 root / "settings" / name);
    }
  }
  ~SettingsCopy() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal instead of throwing, which in a
    // destructor would end the program.
    std::filesystem::remove_all(root, ignored);
  }
  // Two copies would own the same folder, and the first one destroyed would remove it under the
  // other.
  SettingsCopy(const SettingsCopy&) = delete;
  SettingsCopy& operator=(const SettingsCopy&) = delete;

  // Replaces the one occurrence of `from` in the file's text by `to`.
  bool Edit(const std::string& name, const std::string& from, const std::string& to) const {
    const std::filesystem::path path = root / "settings" / name;
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t at = text.find(from);
    // Refuses a text that is missing or found twice, so a test cannot go on with nothing, or the
    // wrong place, changed. Searching from at + 1 also catches a second match that overlaps the
    // first.
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) return false;
    text.replace(at, from.size(), to);
    // The temporary stream is flushed and closed at the end of the statement, before a Load can
    // read the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return true;
  }

  std::filesystem::path root;
};

TEST_F(SettingsTest, ADamagedFileIsNamed) {
  SettingsCopy copy;
  ASSERT_FALSE(copy.root.empty());
  // Replaces the whole file with JSON that breaks off after a key.
  std::ofstream(copy.root / "settings" / "CollectibleSet.json") << "{ \"collectibleSet\": [ { \"type\": ";

  engine::LogCapture log;
  const SettingsAssets assets = SettingsAssets::Load(copy.root);

  EXPECT_NE(assets.error.find("CollectibleSet.json: not valid JSON"), std::string::npos) << assets.error;
}

// Faults the parsed document no longer shows: a number too large for any
// float, and a key given twice (a plain parser would keep the last).
TEST_F(SettingsTest, HugeNumbersAndRepeatedKeysAreNamedByFileAndField) {
  struct Case {
    std::string file, from, to, message;
  };
  const std::string boundary = "BattleBoundarySettings.json", character = "CharacterSettings.json";
  // The texts to replace quote the shipped settings with enough around them to be unique, so
  // changing those numbers in the content means changing them here too, or Edit returns false.
  // 1e400, -1e999 and 2e308 lie beyond even a double, whose largest value is about 1.8e308.
  // Indices in the field names count from 0: targetPoints[1] is the 12 replaced in the list.
  const Case cases[] = {
      {boundary, "\"radius\": 46.0", "\"radius\": 1e400", "field \"radius\": the number 1e400 is out of range"},
      {character, "\"minSpeed\": 3.0", "\"minSpeed\": -1e999",
       "field \"minSpeed\": the number -1e999 is out of range"},
      {character, "[8, 12, 16, 20, 24, 28, 34", "[8, 1e400, 16, 20, 24, 28, 34",
       "field \"targetPoints[1]\": the number 1e400 is out of range"},
      {character, "0.6, \"upgradeBoardPos\": [0, 0.15", "0.6, \"upgradeBoardPos\": [0, 2e308",
       "field \"metas[8].upgradeBoardPos[1]\": the number 2e308 is out of range"},
      {boundary, "\"radius\": 46.0", "\"radius\": 46.0, \"radius\": 41.0",
       "field \"radius\": the key is listed twice"},
      {"CollectibleSet.json", "\"Collectibles/Goat\", \"point\": 3,",
       "\"Collectibles/Goat\", \"point\": 3, \"point\": 4,", "field \"collectibleSet[2].point\": the key is listed twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    SettingsCopy copy;
    ASSERT_TRUE(copy.Edit(c.file, c.from, c.to));
    engine::LogCapture log;
    const SettingsAssets assets = SettingsAssets::Load(copy.root);
    EXPECT_EQ(assets.error, (copy.root / "settings" / c.file).string() + ": " + c.message);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{assets.error});
  }
}

// A value nested far deeper than any settings file needs is refused while
// reading, before anything walks it.
TEST_F(SettingsTest, DeepNestingIsRefusedByFileAndField) {
  SettingsCopy copy;
  // The brackets are balanced, so the depth is the one fault in the text. Walking 200000 levels by
  // recursion could exhaust the stack, hence a limit as low as 64.
  ASSERT_TRUE(copy.Edit("GameSettings.json", "\"postBattleTime\": 2.0",
                        "\"postBattleTime\": " + std::string(200000, '[') + std::string(200000, ']')));
  engine::LogCapture log;
  const SettingsAssets assets = SettingsAssets::Load(copy.root);
  const std::string file = (copy.root / "settings" / "GameSettings.json").string();
  // rfind with position 0 asks whether the error starts with this text. The failure output is cut
  // to 200 characters because the field name repeats [0] for the nested levels.
  EXPECT_EQ(assets.error.rfind(file + ": field \"postBattleTime[0][0]", 0), 0u) << assets.error.substr(0, 200);
  EXPECT_NE(assets.error.find("nested deeper than 64 levels"), std::string::npos);
}

}  // namespace
}  // namespace Orvik
