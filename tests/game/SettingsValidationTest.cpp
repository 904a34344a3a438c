#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "content/scene/SettingsAssets.h"
#include "engine/core/Log.h"

namespace Orvik {
namespace {

using nlohmann::json;

// Each case breaks one valid document in memory and names the message the
// loader must give.
struct BrokenContent {
  const char* label;
  std::string file;
  std::function<void(json&)> mutate;
  std::string message;
};

// Keeps the test log readable: a case prints as its label.
void PrintTo(const BrokenContent& c, std::ostream* out) { *out << c.label; }

class SettingsValidationTest : public ::testing::Test {
 protected:
  static SettingsAssets::Documents ValidDocuments() {
    std::string error;
    SettingsAssets::Documents documents =
        SettingsAssets::ReadDocuments(std::filesystem::path(ORVIK_DEFAULT_CONTENT_DIR) / "settings", error);
    EXPECT_TRUE(error.empty()) << error;
    return documents;
  }
};

TEST_F(SettingsValidationTest, TheValidDocumentsPass) {
  const SettingsAssets assets = SettingsAssets::Parse(ValidDocuments());
  EXPECT_TRUE(assets.ok()) << assets.error;
}

TEST_F(SettingsValidationTest, EffectsAreOptional) {
  SettingsAssets::Documents documents = ValidDocuments();
  documents[SettingsAssets::gameSettingsFile].erase("effects");
  const SettingsAssets assets = SettingsAssets::Parse(documents);
  EXPECT_TRUE(assets.ok()) << assets.error;
  EXPECT_TRUE(assets.effects.empty());
}

class BrokenSettingsTest : public SettingsValidationTest, public ::testing::WithParamInterface<BrokenContent> {};

TEST_P(BrokenSettingsTest, IsRejectedWithFileAndField) {
  const BrokenContent& c = GetParam();
  SettingsAssets::Documents documents = ValidDocuments();
  c.mutate(documents.at(c.file));

  engine::LogCapture log;
  const SettingsAssets assets = SettingsAssets::Parse(documents);

  EXPECT_FALSE(assets.ok());
  EXPECT_NE(assets.error.find("content/settings/" + c.file + ": " + c.message), std::string::npos)
      << assets.error;
}

const std::string character = "CharacterSettings.json";
const std::string first = "CharacterSettingsFirstRelease.json";

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSettingsTest,
    ::testing::Values(
        BrokenContent{"metaNameNotText", character, [](json& d) { d["metas"][2]["name"] = 5; },
                      "field \"metas[2].name\": expected a string"},
        BrokenContent{"metaNameMissing", first, [](json& d) { d["metas"][0].erase("name"); },
                      "field \"metas[0].name\": missing, expected a string"},
        BrokenContent{"speedNotNumber", character, [](json& d) { d["minSpeed"] = "fast"; },
                      "field \"minSpeed\": expected a number"},
        BrokenContent{"speedBeyondSinglePrecision", first, [](json& d) { d["maxSpeed"] = 1e39; },
                      "field \"maxSpeed\": expected a number in the single-precision range"},
        BrokenContent{"positionBeyondSinglePrecision", character,
                      [](json& d) { d["metas"][1]["upgradeBoardPos"][2] = -1e300; },
                      "field \"metas[1].upgradeBoardPos\": expected a number in the single-precision range"},
        BrokenContent{"countIsFraction", character, [](json& d) { d["opponentCount"] = 2.5; },
                      "field \"opponentCount\": expected an integer"},
        BrokenContent{"targetPointNotInteger", character, [](json& d) { d["targetPoints"][3] = "x"; },
                      "field \"targetPoints[3]\": expected an integer"},
        BrokenContent{"positionsNotVectors", character,
                      [](json& d) { d["bodyVerticalPositions"][1] = json::array({0, 1}); },
                      "field \"bodyVerticalPositions[1]\": expected a 3-D vector"},
        BrokenContent{"oneVerticalPosition", character, [](json& d) { d["bodyVerticalPositions"].erase(1); },
                      "field \"bodyVerticalPositions\": needs 2 vectors"},
        BrokenContent{"maxBattleLevelBelow2", character, [](json& d) { d["maxBattleLevel"] = 1; },
                      "field \"maxBattleLevel\": must be at least 2"},
        BrokenContent{"noMetas", first, [](json& d) { d["metas"] = json::array(); },
                      "field \"metas\": must not be empty"},
        BrokenContent{"noUpgradeCounts", character, [](json& d) { d["upgradeCounts"] = json::array(); },
                      "field \"upgradeCounts\": must not be empty"},
        BrokenContent{"targetPointsTooShort", character,
                      [](json& d) {
                        d["maxBattleLevel"] = 6;
                        d["targetPoints"] = json::array({1, 2, 3, 4});
                      },
                      "field \"targetPoints\": needs at least maxBattleLevel - 1 = 5 entries (got 4)"},
        BrokenContent{"targetPointZero", first, [](json& d) { d["targetPoints"][13] = 0; },
                      "field \"targetPoints[13]\": must be at least 1 (got 0)"},
        BrokenContent{"upgradeCountNegative", character, [](json& d) { d["upgradeCounts"][0] = -3; },
                      "field \"upgradeCounts[0]\": must be at least 1 (got -3)"},
        BrokenContent{"threeAssetUpgradeLevels", character,
                      [](json& d) { d["assetUpgradeLevels"] = json::array({2, 4, 6}); },
                      "field \"assetUpgradeLevels\": needs more than 3 entries (got 3)"},
        BrokenContent{"fiveOpponents", character, [](json& d) { d["opponentCount"] = 5; },
                      "field \"opponentCount\": must be from 0 to 4"},
        BrokenContent{"piecePointZero", first, [](json& d) { d["piecePoint"] = 0; },
                      "field \"piecePoint\": must be at least 1"},
        BrokenContent{"minPiecesAboveMax", character,
                      [](json& d) {
                        d["minPieceCount"] = 6;
                        d["maxPieceCount"] = 5;
                      },
                      "field \"minPieceCount\": must not be above maxPieceCount"},
        BrokenContent{"preheatCountZero", "GameSettings.json",
                      [](json& d) { d["effects"][1]["preheatCount"] = 0; },
                      "field \"effects[1].preheatCount\": must be at least 1"},
        BrokenContent{"effectListedTwice", "GameSettings.json",
                      [](json& d) { d["effects"][2]["type"] = d["effects"][0]["type"]; },
                      "field \"effects[2].type\": effect type 1 is listed twice"},
        BrokenContent{"postBattleTimeMissing", "GameSettings.json", [](json& d) { d.erase("postBattleTime"); },
                      "field \"postBattleTime\": missing, expected a number"},
        BrokenContent{"battleStallTimeZero", "GameSettings.json", [](json& d) { d["battleStallTime"] = 0; },
                      "field \"battleStallTime\": must be 1 to 600 seconds (got 0)"},
        BrokenContent{"battleStallTimeHuge", "GameSettings.json", [](json& d) { d["battleStallTime"] = 1e6; },
                      "field \"battleStallTime\": must be 1 to 600 seconds (got 1e+06)"},
        BrokenContent{"unknownAnimal", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][4]["type"] = "Horse"; },
                      "field \"collectibleSet[4].type\": expected one of"},
        BrokenContent{"animalPointNegative", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][2]["point"] = -1; },
                      "field \"collectibleSet[2].point\": must not be negative"},
        BrokenContent{"animalCountTooBig", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][0]["count"] = 5000000000LL; },
                      "field \"collectibleSet[0].count\": expected an integer in the 32-bit range"},
        BrokenContent{"boundaryNotObject", "BattleBoundarySettings.json", [](json& d) { d = json::array(); },
                      "expected an object at the top level"},
        BrokenContent{"boundaryRadiusZero", "BattleBoundarySettings.json", [](json& d) { d["radius"] = 0; },
                      "field \"radius\": must be above 0"},
        BrokenContent{"animalCountNegative", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][3]["count"] = -1; },
                      "field \"collectibleSet[3].count\": must not be negative (got -1)"},
        BrokenContent{"animalSpeedNegative", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][1]["speed"] = -0.5; },
                      "field \"collectibleSet[1].speed\": must not be negative (got -0.5)"},
        BrokenContent{"warningBeyondRadius", "BattleBoundarySettings.json",
                      [](json& d) { d["warningRadius"] = 46.5; },
                      "field \"warningRadius\": must not be above radius (46.5 > 46)"},
        BrokenContent{"misspeltBoundaryKey", "BattleBoundarySettings.json",
                      [](json& d) {
                        d["raduis"] = d["radius"];
                        d.erase("radius");
                      },
                      "field \"raduis\": unknown field; expected one of visibleRadius, warningRadius, radius"},
        BrokenContent{"unknownGameKey", "GameSettings.json", [](json& d) { d["battleWinBonuss"] = 1; },
                      "field \"battleWinBonuss\": unknown field; expected one of"},
        BrokenContent{"unknownEffectKey", "GameSettings.json", [](json& d) { d["effects"][3]["prefab"] = "x"; },
                      "field \"effects[3].prefab\": unknown field; expected one of type, fxPrefab, preheatCount"},
        BrokenContent{"unknownCharacterKey", first, [](json& d) { d["maxspeed"] = 9.0; },
                      "field \"maxspeed\": unknown field"},
        BrokenContent{"unknownMetaKey", character, [](json& d) { d["metas"][9]["scale"] = 1.0; },
                      "field \"metas[9].scale\": unknown field; expected one of name, upgradeBoardScale, upgradeBoardPos"},
        BrokenContent{"unknownAnimalKey", "CollectibleSet.json", [](json& d) { d["collectibleSet"][0]["points"] = 1; },
                      "field \"collectibleSet[0].points\": unknown field; expected one of type, prefab, point, speed, count"},
        BrokenContent{"unknownCollectibleKey", "CollectibleSet.json", [](json& d) { d["collectibles"] = 1; },
                      "field \"collectibles\": unknown field; expected one of collectibleSet"},
        BrokenContent{"unknownServiceKey", "ServiceSettings.json", [](json& d) { d["ntpHostName"] = "x"; },
                      "field \"ntpHostName\": unknown field"},
        BrokenContent{"policyNotWebAddress", "ServiceSettings.json",
                      [](json& d) { d["privacyPolicyBaseAddress"] = "file:///etc/passwd"; },
                      "field \"privacyPolicyBaseAddress\": expected an http or https address"},
        BrokenContent{"portOutOfRange", "ServiceSettings.json", [](json& d) { d["ntpPort"] = 70000; },
                      "field \"ntpPort\": must be from 1 to 65535"},
        // Counts and sizes the game could not hold.
        BrokenContent{"animalCountIntMax", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][0]["count"] = 2147483647; },
                      "field \"collectibleSet[0].count\": must be at most 1000 (got 2147483647)"},
        BrokenContent{"animalPointHuge", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][4]["point"] = 2147483647; },
                      "field \"collectibleSet[4].point\": must be at most 10000 (got 2147483647)"},
        BrokenContent{"tooManyAnimalKinds", "CollectibleSet.json",
                      [](json& d) {
                        const json entry = d["collectibleSet"][0];
                        while (d["collectibleSet"].size() <= 1000) d["collectibleSet"].push_back(entry);
                      },
                      "field \"collectibleSet\": must have at most 1000 entries (got 1001)"},
        BrokenContent{"preheatCountIntMax", "GameSettings.json",
                      [](json& d) { d["effects"][0]["preheatCount"] = 2147483647; },
                      "field \"effects[0].preheatCount\": must be at most 1000 (got 2147483647)"},
        BrokenContent{"maxPieceCountHuge", character, [](json& d) { d["maxPieceCount"] = 1000000; },
                      "field \"maxPieceCount\": must be at most 100 (got 1000000)"},
        BrokenContent{"piecePointHuge", first, [](json& d) { d["piecePoint"] = 2147483647; },
                      "field \"piecePoint\": must be at most 10000 (got 2147483647)"},
        BrokenContent{"maxBattleLevelIntMax", character,
                      [](json& d) { d["maxBattleLevel"] = 2147483647; },
                      "field \"maxBattleLevel\": must be at most 1000 (got 2147483647)"},
        BrokenContent{"upgradeCountHuge", character, [](json& d) { d["upgradeCounts"][1] = 2147483647; },
                      "field \"upgradeCounts[1]\": must be at most 10000 (got 2147483647)"},
        BrokenContent{"targetPointHuge", first, [](json& d) { d["targetPoints"][0] = 2147483647; },
                      "field \"targetPoints[0]\": must be at most 1000000 (got 2147483647)"},
        BrokenContent{"tooManyMetas", character,
                      [](json& d) {
                        const json meta = d["metas"][0];
                        while (d["metas"].size() <= 1000) d["metas"].push_back(meta);
                      },
                      "field \"metas\": must have at most 1000 entries (got 1001)"},
        BrokenContent{"winBonusHuge", "GameSettings.json", [](json& d) { d["battleWinBonus"] = 2147483647; },
                      "field \"battleWinBonus\": must be at most 1000000 (got 2147483647)"}),
    [](const ::testing::TestParamInfo<BrokenContent>& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace Orvik
