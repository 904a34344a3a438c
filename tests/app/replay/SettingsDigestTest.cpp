/*
 * Copies the game's content into a scratch folder, edits single documents there and checks how
 * DigestSettings answers. The digest follows the parsed values, not the bytes of the files. A
 * result has either a value or an error that names the document at fault. The original content is
 * only read, and each copy is edited step by step, so later checks build on earlier edits.
 */
#include <gtest/gtest.h>

#include <string>

#include "ContentCopy.h"
#include "app/replay/ScratchFolder.h"
#include "app/replay/SettingsDigest.h"
#include "content/scene/SettingsAssets.h"

namespace {

namespace fs = std::filesystem;
using OrvikReplayTest::ReadJson;
using OrvikReplayTest::WriteText;

TEST(SettingsDigestTest, OnlyAChangedValueChangesTheDigest) {
  const OrvikReplay::ScratchFolder folder;
  const fs::path content = OrvikReplayTest::CopyContent(folder.path());
  const OrvikReplay::SettingsDigest original = OrvikReplay::DigestSettings(Orvik::SettingsAssets::ContentDir());
  ASSERT_TRUE(original.ok()) << original.error;
  EXPECT_TRUE(OrvikReplay::IsDigestText(original.value)) << original.value;
  EXPECT_EQ(OrvikReplay::DigestSettings(content).value, original.value) << "a copy digests the same";

  // Spacing, key order and the spelling of a number are not a change.
  const fs::path game = content / "settings" / "GameSettings.json";
  nlohmann::json settings = ReadJson(game);
  nlohmann::ordered_json reordered;
  // A plain json object keeps its keys sorted, while ordered_json keeps them as inserted, so
  // walking backwards writes the top-level keys in reverse. Nested objects keep their order.
  for (auto it = settings.rbegin(); it != settings.rend(); ++it) reordered[it.key()] = *it;
  std::string text = reordered.dump(8);
  const std::string pause = "\"postBattleTime\": " + settings["postBattleTime"].dump();
  ASSERT_NE(text.find(pause), std::string::npos) << text;
  const double seconds = settings["postBattleTime"].get<double>();
  ASSERT_EQ(seconds, 2.0) << "the spelling below is that of 2.0";
  // Done on the text because the library would write the number back in its own spelling. 20e-1 is
  // 20 x 0.1, the same 2.0.
  text.replace(text.find(pause), pause.size(), "\"postBattleTime\": 20e-1");
  WriteText(game, text);
  EXPECT_EQ(OrvikReplay::DigestSettings(content).value, original.value);

  // A changed value in a settings document or in the world file is.
  settings["postBattleTime"] = settings["postBattleTime"].get<double>() + 0.5;
  WriteText(game, settings.dump());
  const std::string changedSettings = OrvikReplay::DigestSettings(content).value;
  EXPECT_NE(changedSettings, original.value);

  const fs::path worldFile = content / "world" / "Archipelago.json";
  nlohmann::json world = ReadJson(worldFile);
  // The settings change is still in place, so the new digest must differ from both earlier ones.
  // The edit sits inside an array element, which shows that nested values count too.
  world["islands"][1]["radius"] = world["islands"][1]["radius"].get<double>() + 0.1;
  WriteText(worldFile, world.dump());
  const std::string changedWorld = OrvikReplay::DigestSettings(content).value;
  EXPECT_NE(changedWorld, changedSettings);
  EXPECT_NE(changedWorld, original.value);
}

TEST(SettingsDigestTest, AMissingOrBrokenDocumentIsNamed) {
  const OrvikReplay::ScratchFolder folder;
  const fs::path content = OrvikReplayTest::CopyContent(folder.path());
  WriteText(content / "world" / "Archipelago.json", "{\"seaSize\": 200.0,");
  OrvikReplay::SettingsDigest digest = OrvikReplay::DigestSettings(content);
  EXPECT_FALSE(digest.ok());
  EXPECT_TRUE(digest.value.empty());
  EXPECT_NE(digest.error.find("Archipelago.json"), std::string::npos) << digest.error;

  // The world file is still broken at this point, yet the error must name the missing settings
  // document.
  fs::remove(content / "settings" / "CollectibleSet.json");
  digest = OrvikReplay::DigestSettings(content);
  EXPECT_NE(digest.error.find("CollectibleSet.json"), std::string::npos) << digest.error;
}

// A value nested 200,000 levels deep (400 KB, under the size limit) once
// overflowed the stack while the digest wrote the document back; it is
// refused while reading, with the file named.
TEST(SettingsDigestTest, DeepNestingInASettingsOrWorldFileIsRefusedByName) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // Both files get the same one-field document, so the nesting must be caught whichever kind of
  // file it is in, before a missing field matters.
  for (const char* file : {"settings/GameSettings.json", "world/Archipelago.json"}) {
    SCOPED_TRACE(file);
    const OrvikReplay::ScratchFolder folder;
    const fs::path content = OrvikReplayTest::CopyContent(folder.path());
    WriteText(content / file, "{\"postBattleTime\": " + deep + "}");
    const OrvikReplay::SettingsDigest digest = OrvikReplay::DigestSettings(content);
    EXPECT_FALSE(digest.ok());
    // rfind from position 0 can match only at the start, so this tests that the error begins with
    // the file's full path and then the field. The [0] is the first step down into the nested
    // arrays.
    EXPECT_EQ(digest.error.rfind((content / file).string() + ": field \"postBattleTime[0]", 0), 0u) << digest.error;
    EXPECT_NE(digest.error.find("nested deeper than 64 levels"), std::string::npos);
  }
}

}  // namespace
