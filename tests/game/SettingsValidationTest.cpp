/*
 * Checks that the settings loader accepts the default content and refuses broken copies of it with
 * an error that names the file and the field. The documents are read from the content directory,
 * changed in memory and handed to SettingsAssets::Parse, so the files on disk stay as they are.
 * The broken copies come from two sources: a handwritten list with literal messages, and a walk
 * over the loaders' own field tables that derives values just outside each range. The same walk is
 * run on the archipelago world document, which has its own parser. Handwritten messages quote
 * numbers from the default content, so editing that content can mean editing cases here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "content/models/Archipelago.h"
#include "content/models/ArchipelagoFields.h"
#include "content/scene/SettingsAssets.h"
#include "content/scene/SettingsDocument.h"
#include "content/scene/SettingsFields.h"
#include "engine/core/Log.h"

namespace Orvik {
namespace {

using nlohmann::json;

// Each case breaks one valid document in memory and names the message the
// loader must give.
struct BrokenContent {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // characters GoogleTest allows in names: letters, digits and underscores.
  const char* label;
  // Bare file name. It is both the key of the document to break and a part of the expected error
  // text.
  std::string file;
  // Receives a reference to the document inside the test's own copy, so it may edit fields or, as
  // boundaryNotObject does, replace the whole document.
  std::function<void(json&)> mutate;
  // Text that must come straight after the file name in the error. It is matched as a substring,
  // so it may stop early: "expected a string" also matches an error that goes on to quote the bad
  // value.
  std::string message;
};

// Keeps the test log readable: a case prints as its label.
void PrintTo(const BrokenContent& c, std::ostream* out) { *out << c.label; }

// Shared base of the plain and the parameterized tests. It holds no state: a test calls
// ValidDocuments for its own set and may change that set freely.
class SettingsValidationTest : public ::testing::Test {
 protected:
  // Reads the default settings files from disk on each call, keyed by bare file name. It does not
  // validate them beyond what ReadDocuments reports; that is left to Parse.
  static SettingsAssets::Documents ValidDocuments() {
    std::string error;
    SettingsAssets::Documents documents =
        SettingsAssets::ReadDocuments(std::filesystem::path(ORVIK_DEFAULT_CONTENT_DIR) / "settings", error);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns one. After a read error the test therefore carries on with
    // whatever was read.
    EXPECT_TRUE(error.empty()) << error;
    return documents;
  }
};

// The baseline for the other tests: they assume that the change they make is what causes the
// error. If this one fails, look at the default content or the loader first.
TEST_F(SettingsValidationTest, TheValidDocumentsPass) {
  const SettingsAssets assets = SettingsAssets::Parse(ValidDocuments());
  EXPECT_TRUE(assets.ok()) << assets.error;
}

TEST_F(SettingsValidationTest, EffectsAreOptional) {
  SettingsAssets::Documents documents = ValidDocuments();
  // Removes the whole key, which is different from leaving an empty list. The file must still load
  // and give an empty effects collection.
  documents[SettingsAssets::gameSettingsFile].erase("effects");
  const SettingsAssets assets = SettingsAssets::Parse(documents);
  EXPECT_TRUE(assets.ok()) << assets.error;
  EXPECT_TRUE(assets.effects.empty());
}

// Combines the fixture with a parameter, so that TEST_P bodies can call ValidDocuments and
// GetParam.
class BrokenSettingsTest : public SettingsValidationTest, public ::testing::WithParamInterface<BrokenContent> {};

// Breaks one document of a full valid set and parses the whole set. The other documents stay
// valid, so the file named in the error must be the one that was changed.
TEST_P(BrokenSettingsTest, IsRejectedWithFileAndField) {
  const BrokenContent& c = GetParam();
  SettingsAssets::Documents documents = ValidDocuments();
  // at() does not create an entry, so a misspelt file name in a case cannot quietly add a new
  // document and leave the real one unbroken.
  c.mutate(documents.at(c.file));

  engine::LogCapture log;
  const SettingsAssets assets = SettingsAssets::Parse(documents);

  EXPECT_FALSE(assets.ok());
  // File name and message are searched for as one string, so the right message reported against
  // another file does not pass. Extra text before or after it is tolerated.
  EXPECT_NE(assets.error.find("content/settings/" + c.file + ": " + c.message), std::string::npos)
      << assets.error;
}

// Two files with the same kind of content. The cases are spread over both, which shows that the
// rules hold for each: maxSpeed must be from 0.5 to 20 in either one.
const std::string character = "CharacterSettings.json";
const std::string first = "CharacterSettingsFirstRelease.json";

// Cases that give a single field a bad value hold whatever the default content says, but those
// comparing two fields quote its numbers: minSpeed is 3 in "2.5 < 3", radius is 46 in "46 < 46.5",
// and maxBattleLevel is 15 in "16 > 15". Indices must exist in the default files too, because the
// non-const operator[] of nlohmann::json adds missing keys and pads short arrays with null instead
// of failing. The lambda at the end turns each label into the test's name.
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
                      "field \"maxSpeed\": must be from 0.5 to 20 (got 1e+39)"},
        BrokenContent{"positionBeyondSinglePrecision", character,
                      [](json& d) { d["metas"][1]["upgradeBoardPos"][2] = -1e300; },
                      "field \"metas[1].upgradeBoardPos[2]\": must be from -10 to 10 (got -1e+300)"},
        BrokenContent{"countIsFraction", character, [](json& d) { d["opponentCount"] = 2.5; },
                      "field \"opponentCount\": expected an integer"},
        BrokenContent{"targetPointNotInteger", character, [](json& d) { d["targetPoints"][3] = "x"; },
                      "field \"targetPoints[3]\": expected an integer"},
        BrokenContent{"positionsNotVectors", character,
                      [](json& d) { d["bodyVerticalPositions"][1] = json::array({0, 1}); },
                      "field \"bodyVerticalPositions[1]\": expected a 3-D vector"},
        BrokenContent{"oneVerticalPosition", character, [](json& d) { d["bodyVerticalPositions"].erase(1); },
                      "field \"bodyVerticalPositions\": must have exactly 2 entries (got 1)"},
        BrokenContent{"maxBattleLevelBelow2", character, [](json& d) { d["maxBattleLevel"] = 1; },
                      "field \"maxBattleLevel\": must be from 2 to 100 (got 1)"},
        BrokenContent{"noMetas", first, [](json& d) { d["metas"] = json::array(); },
                      "field \"metas\": must have from 1 to 100 entries (got 0)"},
        BrokenContent{"noUpgradeCounts", character, [](json& d) { d["upgradeCounts"] = json::array(); },
                      "field \"upgradeCounts\": must have from 1 to 100 entries (got 0)"},
        BrokenContent{"targetPointsTooShort", character,
                      [](json& d) {
                        // Sets the level as well as the list, so that the numbers in the message
                        // do not depend on the file: level 6 needs 6 - 1 = 5 target points and the
                        // list has 4.
                        d["maxBattleLevel"] = 6;
                        // The entries themselves are within 1 to 10000, so it is the length of the
                        // list that is at fault.
                        d["targetPoints"] = json::array({1, 2, 3, 4});
                      },
                      "field \"targetPoints\": needs at least maxBattleLevel - 1 = 5 entries (got 4)"},
        BrokenContent{"targetPointZero", first, [](json& d) { d["targetPoints"][13] = 0; },
                      "field \"targetPoints[13]\": must be from 1 to 10000 (got 0)"},
        BrokenContent{"upgradeCountNegative", character, [](json& d) { d["upgradeCounts"][0] = -3; },
                      "field \"upgradeCounts[0]\": must be from 1 to 1000 (got -3)"},
        BrokenContent{"threeAssetUpgradeLevels", character,
                      [](json& d) { d["assetUpgradeLevels"] = json::array({2, 4, 6}); },
                      "field \"assetUpgradeLevels\": must have from 4 to 100 entries (got 3)"},
        BrokenContent{"fiveOpponents", character, [](json& d) { d["opponentCount"] = 5; },
                      "field \"opponentCount\": must be from 0 to 4 (got 5)"},
        BrokenContent{"piecePointZero", first, [](json& d) { d["piecePoint"] = 0; },
                      "field \"piecePoint\": must be from 1 to 1000 (got 0)"},
        BrokenContent{"minPiecesAboveMax", character,
                      [](json& d) {
                        // Both counts are set, so that "(5 < 6)" holds whatever the file contains.
                        d["minPieceCount"] = 6;
                        // 5 is within this field's own range of 0 to 100; it is refused only by
                        // comparison with minPieceCount. The error names the maximum, not the
                        // minimum.
                        d["maxPieceCount"] = 5;
                      },
                      "field \"maxPieceCount\": must not be below minPieceCount (5 < 6)"},
        BrokenContent{"preheatCountZero", "GameSettings.json",
                      [](json& d) { d["effects"][1]["preheatCount"] = 0; },
                      "field \"effects[1].preheatCount\": must be from 1 to 100 (got 0)"},
        BrokenContent{"effectListedTwice", "GameSettings.json",
                      [](json& d) { d["effects"][2]["type"] = d["effects"][0]["type"]; },
                      "field \"effects[2].type\": effect type 1 is listed twice"},
        BrokenContent{"postBattleTimeMissing", "GameSettings.json", [](json& d) { d.erase("postBattleTime"); },
                      "field \"postBattleTime\": missing, expected a number"},
        BrokenContent{"battleStallTimeZero", "GameSettings.json", [](json& d) { d["battleStallTime"] = 0; },
                      "field \"battleStallTime\": must be from 1 to 600 (got 0)"},
        BrokenContent{"battleStallTimeHuge", "GameSettings.json", [](json& d) { d["battleStallTime"] = 1e6; },
                      "field \"battleStallTime\": must be from 1 to 600 (got 1000000.0)"},
        BrokenContent{"unknownAnimal", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][4]["type"] = "Horse"; },
                      "field \"collectibleSet[4].type\": expected one of Duck, Chicken, Goat, Sheep, Cow (got \"Horse\")"},
        BrokenContent{"animalPointNegative", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][2]["point"] = -1; },
                      "field \"collectibleSet[2].point\": must be from 0 to 1000 (got -1)"},
        BrokenContent{"animalCountTooBig", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][0]["count"] = 5000000000LL; },
                      "field \"collectibleSet[0].count\": must be from 0 to 10000 (got 5000000000)"},
        BrokenContent{"boundaryNotObject", "BattleBoundarySettings.json", [](json& d) { d = json::array(); },
                      "expected an object at the top level"},
        BrokenContent{"boundaryRadiusZero", "BattleBoundarySettings.json", [](json& d) { d["radius"] = 0; },
                      "field \"radius\": must be from 10 to 500 (got 0)"},
        BrokenContent{"animalCountNegative", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][3]["count"] = -1; },
                      "field \"collectibleSet[3].count\": must be from 0 to 10000 (got -1)"},
        BrokenContent{"animalSpeedNegative", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][1]["speed"] = -0.5; },
                      "field \"collectibleSet[1].speed\": must be from 0 to 20 (got -0.5)"},
        BrokenContent{"warningBeyondRadius", "BattleBoundarySettings.json",
                      [](json& d) { d["warningRadius"] = 46.5; },
                      "field \"radius\": must not be below warningRadius (46 < 46.5)"},
        BrokenContent{"misspeltBoundaryKey", "BattleBoundarySettings.json",
                      [](json& d) {
                        // The value is copied before the erase. The other way round, reading
                        // d["radius"] would put the key back with a null value.
                        d["raduis"] = d["radius"];
                        // Now one key is unknown and another is missing. The error must point out
                        // the misspelt key, which tells the reader of the message what to correct.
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
                      "field \"ntpPort\": must be from 1 to 65535 (got 70000)"},
        // Counts and sizes the game could not hold.
        BrokenContent{"animalCountIntMax", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][0]["count"] = 2147483647; },
                      "field \"collectibleSet[0].count\": must be from 0 to 10000 (got 2147483647)"},
        BrokenContent{"animalPointHuge", "CollectibleSet.json",
                      [](json& d) { d["collectibleSet"][4]["point"] = 2147483647; },
                      "field \"collectibleSet[4].point\": must be from 0 to 1000 (got 2147483647)"},
        BrokenContent{"tooManyAnimalKinds", "CollectibleSet.json",
                      [](json& d) {
                        // A copy, not a reference, since push_back on the same array may move its
                        // elements. The loop stops once the size passes 1000, so the message
                        // always says 1001, however many entries the file started with.
                        const json entry = d["collectibleSet"][0];
                        while (d["collectibleSet"].size() <= 1000) d["collectibleSet"].push_back(entry);
                      },
                      "field \"collectibleSet\": must have from 1 to 100 entries (got 1001)"},
        BrokenContent{"preheatCountIntMax", "GameSettings.json",
                      [](json& d) { d["effects"][0]["preheatCount"] = 2147483647; },
                      "field \"effects[0].preheatCount\": must be from 1 to 100 (got 2147483647)"},
        BrokenContent{"maxPieceCountHuge", character, [](json& d) { d["maxPieceCount"] = 1000000; },
                      "field \"maxPieceCount\": must be from 0 to 100 (got 1000000)"},
        BrokenContent{"piecePointHuge", first, [](json& d) { d["piecePoint"] = 2147483647; },
                      "field \"piecePoint\": must be from 1 to 1000 (got 2147483647)"},
        BrokenContent{"maxBattleLevelIntMax", character,
                      [](json& d) { d["maxBattleLevel"] = 2147483647; },
                      "field \"maxBattleLevel\": must be from 2 to 100 (got 2147483647)"},
        BrokenContent{"upgradeCountHuge", character, [](json& d) { d["upgradeCounts"][1] = 2147483647; },
                      "field \"upgradeCounts[1]\": must be from 1 to 1000 (got 2147483647)"},
        BrokenContent{"targetPointHuge", first, [](json& d) { d["targetPoints"][0] = 2147483647; },
                      "field \"targetPoints[0]\": must be from 1 to 10000 (got 2147483647)"},
        BrokenContent{"tooManyMetas", character,
                      [](json& d) {
                        // Same approach as for the animal kinds: a copied entry is appended until
                        // there are 1001, far above the limit of 100.
                        const json meta = d["metas"][0];
                        while (d["metas"].size() <= 1000) d["metas"].push_back(meta);
                      },
                      "field \"metas\": must have from 1 to 100 entries (got 1001)"},
        BrokenContent{"winBonusHuge", "GameSettings.json", [](json& d) { d["battleWinBonus"] = 2147483647; },
                      "field \"battleWinBonus\": must be from 0 to 10000 (got 2147483647)"},
        // Values a battle cannot be played with.
        BrokenContent{"minSpeedNegative", character, [](json& d) { d["minSpeed"] = -1; },
                      "field \"minSpeed\": must be from 0.5 to 20 (got -1)"},
        BrokenContent{"minSpeedZero", first, [](json& d) { d["minSpeed"] = 0; },
                      "field \"minSpeed\": must be from 0.5 to 20 (got 0)"},
        BrokenContent{"minSpeedFloatMax", character, [](json& d) { d["minSpeed"] = 3.4e38; },
                      "field \"minSpeed\": must be from 0.5 to 20 (got 3.4e+38)"},
        BrokenContent{"maxSpeedFloatLowest", character, [](json& d) { d["maxSpeed"] = -3.4e38; },
                      "field \"maxSpeed\": must be from 0.5 to 20 (got -3.4e+38)"},
        BrokenContent{"maxSpeedBelowMinSpeed", character, [](json& d) { d["maxSpeed"] = 2.5; },
                      "field \"maxSpeed\": must not be below minSpeed (2.5 < 3)"},
        BrokenContent{"rotationSpeedZero", first, [](json& d) { d["rotationSpeed"] = 0; },
                      "field \"rotationSpeed\": must be above 0, at most 1 (got 0)"},
        BrokenContent{"bodyPositionInTheBillions", character,
                      [](json& d) { d["bodyVerticalPositions"][1][1] = 3000000000LL; },
                      "field \"bodyVerticalPositions[1][1]\": must be from -5 to 5 (got 3000000000)"},
        BrokenContent{"postBattleTimeIntMax", "GameSettings.json", [](json& d) { d["postBattleTime"] = 2147483647; },
                      "field \"postBattleTime\": must be from 0 to 10 (got 2147483647)"},
        BrokenContent{"postBattleTimeNegative", "GameSettings.json", [](json& d) { d["postBattleTime"] = -0.5; },
                      "field \"postBattleTime\": must be from 0 to 10 (got -0.5)"},
        BrokenContent{"boundaryRadiusHuge", "BattleBoundarySettings.json", [](json& d) { d["radius"] = 1e9; },
                      "field \"radius\": must be from 10 to 500 (got 1000000000.0)"},
        BrokenContent{"warningInsideVisible", "BattleBoundarySettings.json",
                      [](json& d) { d["warningRadius"] = 39.5; },
                      "field \"warningRadius\": must not be below visibleRadius (39.5 < 40)"},
        BrokenContent{"assetLevelsNotRising", character,
                      [](json& d) { d["assetUpgradeLevels"] = json::array({3, 5, 5, 10, 13}); },
                      "field \"assetUpgradeLevels[2]\": must be above the entry before it (5 after 5)"},
        BrokenContent{"assetLevelAboveMaxBattleLevel", first, [](json& d) { d["assetUpgradeLevels"][4] = 16; },
                      "field \"assetUpgradeLevels[4]\": must not be above maxBattleLevel (16 > 15)"},
        BrokenContent{"noAnimalsAtAll", "CollectibleSet.json",
                      [](json& d) {
                        // Zero is allowed for a single kind, so each count passes its own check
                        // and only the total is refused. tooManyAnimals tests the other end: 10000
                        // is allowed for one kind, but the remaining kinds add 110 and the total
                        // becomes 10110.
                        for (json& kind : d["collectibleSet"]) kind["count"] = 0;
                      },
                      "field \"collectibleSet\": the counts must add up to from 1 to 10000 animals (got 0)"},
        BrokenContent{"tooManyAnimals", "CollectibleSet.json", [](json& d) { d["collectibleSet"][0]["count"] = 10000; },
                      "field \"collectibleSet\": the counts must add up to from 1 to 10000 animals (got 10110)"},
        BrokenContent{"metaNameEmpty", first, [](json& d) { d["metas"][3]["name"] = ""; },
                      "field \"metas[3].name\": must have from 1 to 40 characters (got 0)"},
        BrokenContent{"effectTypeUnknown", "GameSettings.json", [](json& d) { d["effects"][0]["type"] = 9; },
                      "field \"effects[0].type\": must be from 1 to 4 (got 9)"},
        BrokenContent{"timeoutZero", "ServiceSettings.json", [](json& d) { d["ntpTimeoutMs"] = 0; },
                      "field \"ntpTimeoutMs\": must be from 10 to 10000 (got 0)"},
        // A number field given every other JSON type.
        BrokenContent{"speedIsTrue", character, [](json& d) { d["minSpeed"] = true; },
                      "field \"minSpeed\": expected a number (got true)"},
        BrokenContent{"speedIsNull", character, [](json& d) { d["minSpeed"] = nullptr; },
                      "field \"minSpeed\": expected a number (got null)"},
        BrokenContent{"speedIsList", character, [](json& d) { d["minSpeed"] = json::array({3}); },
                      "field \"minSpeed\": expected a number (got [3])"},
        BrokenContent{"speedIsObject", character, [](json& d) { d["minSpeed"] = json::object({{"v", 3}}); },
                      "field \"minSpeed\": expected a number (got {\"v\":3})"},
        BrokenContent{"countIsText", "CollectibleSet.json", [](json& d) { d["collectibleSet"][1]["count"] = "50"; },
                      "field \"collectibleSet[1].count\": expected an integer (got \"50\")"},
        BrokenContent{"listIsNumber", first, [](json& d) { d["targetPoints"] = 8; },
                      "field \"targetPoints\": expected a list of integers (got 8)"},
        BrokenContent{"entriesAreNumbers", character, [](json& d) { d["metas"][0] = 1; },
                      "field \"metas[0]\": expected an object"},
        BrokenContent{"nameIsList", "ServiceSettings.json", [](json& d) { d["ntpHost"] = json::array(); },
                      "field \"ntpHost\": expected a string (got [])"}),
    [](const ::testing::TestParamInfo<BrokenContent>& param) { return std::string(param.param.label); });

// One value out of a field's range, where it goes in the document and the
// field the loader must name.
struct OutOfRange {
  // Absolute path from the root of the document, such as /metas/0/name, used to write the value.
  json::json_pointer where;
  // The same place in the notation of the error messages, such as metas[0].name. It has to match
  // the loader's text exactly.
  std::string field;
  json value;
  // The requirement expected right after the field's name, starting with "must be" for values and
  // "must have" for text lengths.
  std::string range;
};

// For every number, integer and coordinate of a table (and of the last entry
// of each list of objects in `document`): a value just below and just above
// its range; for every text, one character too many.
void CollectOutOfRange(const json& document, const FieldTable& table, const std::string& pointer,
                       const std::string& field, std::vector<OutOfRange>& cases) {
  // Two spellings of the current position are extended side by side: `pointer` for writing and
  // `field` for the message. Both are empty at the top level. Cases are appended to `cases`, so
  // nested calls add to the same list.
  for (const FieldSpec& spec : table.fields) {
    const std::string name(spec.name);
    // The name goes into the JSON pointer as it is, which works as long as no field name contains
    // "/" or "~", the characters that JSON pointers require to be escaped.
    const std::string at = pointer + "/" + name;
    const std::string path = field.empty() ? name : field + "." + name;
    // With aboveMin the minimum itself is already outside: a range "above 0, at most 1" gives 0.
    // Otherwise the value is one less: a minimum of 0.5 gives -0.5.
    const double below = spec.aboveMin ? spec.min : spec.min - 1;
    // Integer fields must be given whole JSON numbers. A fraction is refused for its type, as
    // countIsFraction shows, and the range message would never appear.
    const bool whole = spec.type == FieldType::Integer || spec.type == FieldType::IntegerList;
    // A range of 0 to 4 gives -1 and 5 as integers; 0.5 to 20 gives -0.5 and 21 as floating-point
    // numbers. Adding in 64 bits keeps max + 1 from overflowing when a maximum is the largest
    // 32-bit integer.
    const std::vector<json> outside = whole ? std::vector<json>{json(static_cast<int64_t>(below)),
                                                                json(static_cast<int64_t>(spec.max) + 1)}
                                            : std::vector<json>{json(below), json(spec.max + 1)};
    // Adds one case for each outside value at the given place. The expected range is worded from
    // the same spec, so these cases show that the loader applies its table, not that the table's
    // limits are sensible; the handwritten cases state limits literally.
    const auto add = [&](const std::string& where, const std::string& named) {
      for (const json& value : outside) {
        cases.push_back({json::json_pointer(where), named, value, "must be " + ValueRangeText(spec)});
      }
    };
    // Picks the place to test by the shape of the field. Lists and vectors are sampled at one
    // position rather than at each one.
    switch (spec.type) {
      case FieldType::Number:
      case FieldType::Integer:
        add(at, path);
        break;
      case FieldType::IntegerList:
      case FieldType::Vector3:
      case FieldType::Point:
        // The first entry or coordinate stands for the rest, so the expected name ends in [0], as
        // in targetPoints[0].
        add(at + "/0", path + "[0]");
        break;
      case FieldType::Vector3List:
        // The third coordinate of the second vector. Two different indices are used so that a
        // loader naming them in the wrong order would be caught. The list needs at least two
        // vectors in the default content.
        add(at + "/1/2", path + "[1][2]");
        break;
      case FieldType::Text:
        // One character over the limit: a maximum of 40 gives 41 letters. The lower limit is not
        // tried here; metaNameEmpty covers it for one field.
        cases.push_back({json::json_pointer(at), path, std::string(spec.maxCount + 1, 'a'),
                         "must have " + CountRangeText(spec) + " characters"});
        break;
      case FieldType::ObjectList: {
        // Yields an empty array when the list is absent, so an optional list that has been left
        // out gives no cases instead of an exception. The reference extends the life of the
        // returned value.
        const json& list = document.value(json::json_pointer(at), json::array());
        // Without an entry there is nothing to descend into, and size() - 1 below would wrap round
        // to a huge index.
        if (list.empty()) break;
        const std::string last = std::to_string(list.size() - 1);
        // Passes the whole document again, not the entry, because the pointers are absolute. For a
        // list of ten metas the next level starts at "/metas/9" and "metas[9]". A spec of this
        // type must have its `entries` table set, as it is dereferenced here.
        CollectOutOfRange(document, *spec.entries, at + "/" + last, path + "[" + last + "]", cases);
        break;
      }
      // A choice has no numeric range to step over. The unknownAnimal case covers a value outside
      // the allowed names.
      case FieldType::Choice:
        break;
    }
  }
}

// The loaders read every value through their tables: each field refuses a
// value outside the range its table gives, naming the file, the field and
// the range.
TEST_F(SettingsValidationTest, EveryFieldRefusesValuesOutsideTheRangeItsTableGives) {
  // Read from disk once; each case below starts from a copy of it.
  const SettingsAssets::Documents valid = ValidDocuments();
  // Counts the cases of both halves of the test, so that the final check can tell a real pass from
  // loops that had nothing to do.
  int checked = 0;
  // One table may serve several files, so the cases are collected anew for each file: the index of
  // a list's last entry depends on that file's content.
  for (const ContentFileFields& file : SettingsFileFields()) {
    for (const std::string& path : file.files) {
      // The table lists paths, while the documents are keyed by bare file name.
      const std::string name = std::filesystem::path(path).filename().string();
      std::vector<OutOfRange> cases;
      CollectOutOfRange(valid.at(name), *file.table, "", "", cases);
      for (const OutOfRange& c : cases) {
        // Names the failing field and value in the output. The cut to 20 characters keeps overlong
        // text values from flooding it.
        SCOPED_TRACE(path + " " + c.field + " = " + c.value.dump().substr(0, 20));
        // A fresh copy for each case, so that one bad value cannot hide or cause the error of
        // another.
        SettingsAssets::Documents documents = valid;
        // Writes through the JSON pointer, replacing the value. A field missing from an existing
        // object is created, so optional fields left out of the file are tried too.
        documents.at(name)[c.where] = c.value;
        const SettingsAssets assets = SettingsAssets::Parse(documents);
        // The range message must appear even when the value breaks a rule between fields as well:
        // a minSpeed of 21 is also above any valid maxSpeed.
        EXPECT_NE(assets.error.find("content/settings/" + name + ": field \"" + c.field + "\": " + c.range),
                  std::string::npos)
            << assets.error;
        ++checked;
      }
    }
  }

  // The world document is not part of the settings set and goes through its own parser, so it is
  // read and checked separately.
  const std::filesystem::path worldFile = std::filesystem::path(ORVIK_DEFAULT_CONTENT_DIR) / "world" / "Archipelago.json";
  // Binary mode hands the bytes to the parser unchanged, without translating line ends.
  std::ifstream in(worldFile, std::ios::binary);
  // The empty braces stand for the end-of-stream iterator, so the whole file is read into the
  // string.
  const SettingsDocument world = SettingsDocument::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
  // Fatal, because the walk below needs a parsed document to find the last entries of its lists.
  ASSERT_TRUE(world.error.empty()) << world.error;
  // Makes sure the unchanged world is accepted first; otherwise the errors below could come from
  // the default content and not from the value put in.
  ASSERT_TRUE(Models::ParseArchipelago(world.value, "Archipelago.json").ok());
  std::vector<OutOfRange> cases;
  CollectOutOfRange(world.value, Models::ArchipelagoFields(), "", "", cases);
  for (const OutOfRange& c : cases) {
    SCOPED_TRACE(c.field + " = " + c.value.dump().substr(0, 20));
    json document = world.value;
    document[c.where] = c.value;
    const Models::ArchipelagoLoad load = Models::ParseArchipelago(document, "Archipelago.json");
    // The prefix is the name given to ParseArchipelago, without the "content/settings/" that the
    // settings errors carry.
    EXPECT_NE(load.error.find("Archipelago.json: field \"" + c.field + "\": " + c.range), std::string::npos)
        << load.error;
    ++checked;
  }
  // Guards against a pass without work: if the tables came back empty or nearly so, the loops
  // would check little and still succeed. A numeric field adds two cases and a text adds one.
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace Orvik
