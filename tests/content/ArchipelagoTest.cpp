/*
 * Checks the shipped island layout as a playing field, then the loader that reads such layouts.
 * The fixture loads the layout for each test and offers two helpers: one finds the island under a
 * point, the other builds on it to simulate where animals would spawn. The geometry tests measure
 * rims, channels, markers and rocks with the shared polygon checks. The parse tests start from one
 * small valid document, alter it and compare the loader's exact error, while the strict-rules test
 * writes altered copies of the shipped text to a temporary folder and loads them from disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ContentChecks.h"
#include "content/models/IslandShape.h"
#include "content/models/ModelRandom.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"

namespace Orvik::Models {
namespace {

using engine::Vector3;
using nlohmann::json;
using namespace Checks;

constexpr float worldRadius = 48.0f;
constexpr float minIslandRadius = 7.5f;
// Least width of sea between two shores, measured from the foot of the slopes and not from the
// rims.
constexpr float minChannel = 2.0f;
constexpr float shoreMargin = 1.0f;

class ArchipelagoTest : public ::testing::Test {
 protected:
  // A load error marks the test failed here without stopping it, so the body can still meet an
  // empty island list.
  const Archipelago archipelago = ShippedArchipelago();

  // Island index whose land holds the point, or -1 over the sea.
  int IslandAt(const Vector3& p) const {
    // Tests against the rim at offset 0, so the sloping beach beyond it counts as sea. The first
    // match wins, which is enough as long as islands don't overlap.
    for (size_t i = 0; i < archipelago.islands.size(); ++i) {
      if (InsidePolygon(WorldRim(archipelago.islands[i]), p)) return static_cast<int>(i);
    }
    return -1;
  }

  // The animals' spawn points, ring by ring around the origin, as the
  // collectible manager lays them: a candidate counts when it is on an
  // island and the point `shoreMargin` further from that island's centre is
  // on land too. Stops past radius 50.
  struct Spawn {
    // Lies at height 0: the ring offset is turned about the y axis and the jitter touches x and z
    // alone.
    Vector3 position;
    int island = -1;
  };
  // Walks each ring from its full turn downward and keeps the candidates that pass the land tests,
  // until there are enough or the rings run out. The result can therefore be shorter than
  // `animals`, and the caller has to check its size. The jitter is the one random part and starts
  // from the seed.
  std::vector<Spawn> SpawnPoints(int animals, uint64_t seed) const {
    ModelRandom jitter(seed);
    std::vector<Spawn> spawns;
    float radius = 1.5f;
    int left = 0;
    float step = 0.0f;
    while (static_cast<int>(spawns.size()) < animals) {
      if (left == 0) {
        // The radius starts at 1.5 and grows before use, so the first ring is at 3.0. Its
        // circumference of 18.85 is floored to 18 candidates, 20 degrees apart, which keeps
        // neighbours about one unit apart on the wider rings too.
        radius += 1.5f;
        const int count = static_cast<int>(std::floor(2.0f * engine::Mathf::PI * radius));
        step = 360.0f / static_cast<float>(count);
        left = count;
      }
      // The rings go 3, 4.5 and so on up to 49.5; the next would be 51 and ends the search.
      if (radius > 50.0f) break;
      Vector3 candidate = engine::Quaternions::AngleAxis(step * static_cast<float>(left), Vector3(0, 1, 0)) *
                          Vector3(0.0f, 0.0f, radius);
      // Both draws happen before the land test, so rejected candidates use up random numbers too.
      // Moving the draws behind the test would give other spawn points for the same seed.
      candidate.x += jitter.Range(-0.5f, 0.5f);
      candidate.z += jitter.Range(-0.5f, 0.5f);
      const int island = IslandAt(candidate);
      if (island >= 0) {
        const IslandLayout& layout = archipelago.islands[static_cast<size_t>(island)];
        const Vector3 outward = engine::Normalized(candidate - layout.WorldPoint(layout.centerPoint));
        // The second test drops spots close to the edge: a candidate half a unit inside the rim
        // lands in the sea when pushed one unit outward.
        if (IslandAt(candidate + outward * shoreMargin) >= 0) spawns.push_back({candidate, island});
      }
      // Rejected candidates count down too, or a ring over open sea would never end.
      --left;
    }
    return spawns;
  }
};

TEST_F(ArchipelagoTest, ASmallIslandAtTheOriginAndARingOfBigOnesWithSeaBetween) {
  const json characters = Settings("CharacterSettings.json");
  const auto& islands = archipelago.islands;
  ASSERT_GE(islands.size(), 9u);
  ASSERT_GE(islands.size(), static_cast<size_t>(2 + characters.at("opponentCount").get<int>()));

  const float boundary = Settings("BattleBoundarySettings.json").at("radius").get<float>();
  EXPECT_LT(engine::Magnitude(islands[0].center), 1e-3f) << "the first island lies at the origin";
  float nearest = worldRadius, farthest = 0.0f;
  for (size_t i = 0; i < islands.size(); ++i) {
    SCOPED_TRACE(islands[i].name);
    const std::vector<Vector3> rim = WorldRim(islands[i]);
    for (const Vector3& p : rim) {
      EXPECT_LT(engine::Magnitude(Vector3(p.x, 0.0f, p.z)), std::min(worldRadius, boundary)) << "rim beyond reach";
      if (i > 0) {
        EXPECT_GE(engine::Distance(p, islands[i].WorldPoint(islands[i].centerPoint)), minIslandRadius);
      }
    }
    if (i > 0) {
      nearest = std::min(nearest, engine::Magnitude(islands[i].center));
      farthest = std::max(farthest, engine::Magnitude(islands[i].center));
    }
    // Where each island's walkable beach ends, the sea must run at least a
    // channel wide before the next one.
    const std::vector<Vector3> shore = WorldRim(islands[i], IslandShape::slopeWidth);
    for (size_t j = i + 1; j < islands.size(); ++j) {
      const std::vector<Vector3> other = WorldRim(islands[j], IslandShape::slopeWidth);
      for (const Vector3& p : shore) {
        // Must come before the distance check: OutlineDistance has no sign, so a point deep inside
        // the other island would also seem a channel away.
        ASSERT_FALSE(InsidePolygon(other, p)) << "overlaps " << islands[j].name;
        EXPECT_GE(OutlineDistance(other, p), minChannel) << "channel to " << islands[j].name;
      }
    }
  }
  // One ring: every island but the first at about the same distance.
  EXPECT_LT(farthest - nearest, 0.05f * farthest);
}

TEST_F(ArchipelagoTest, MarkersAndRocksStandOnLandClearOfEachOther) {
  for (const IslandLayout& island : archipelago.islands) {
    SCOPED_TRACE(island.name);
    const std::vector<Vector3> rim = WorldRim(island);
    EXPECT_EQ(island.spawnPoint.y, 0.0f);
    EXPECT_EQ(island.centerPoint.y, island.topHeight);
    // The distance is the same on either side of the rim, so the check that the point is inside is
    // needed as well.
    EXPECT_GT(OutlineDistance(rim, island.WorldPoint(island.spawnPoint)), 3.0f);
    EXPECT_TRUE(InsidePolygon(rim, island.WorldPoint(island.spawnPoint)));
    EXPECT_TRUE(InsidePolygon(rim, island.WorldPoint(island.centerPoint)));
    for (const RockLayout& rock : island.rocks) {
      const Vector3 at = island.WorldPoint(rock.position);
      EXPECT_TRUE(InsidePolygon(rim, at));
      EXPECT_GT(OutlineDistance(rim, at), 0.5f * rock.size + 0.2f) << "a rock over the edge";
      EXPECT_GT(engine::Distance(at, island.WorldPoint(island.spawnPoint)), 2.0f + 0.5f * rock.size);
    }
  }
}

TEST_F(ArchipelagoTest, TheAnimalsSpreadOverEveryIslandClearOfTheRocks) {
  const json set = Settings("CollectibleSet.json");
  int animals = 0;
  for (const json& kind : set.at("collectibleSet")) animals += kind.at("count").get<int>();
  ASSERT_GT(animals, 100);
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<Spawn> placed = SpawnPoints(animals, seed);
    ASSERT_EQ(static_cast<int>(placed.size()), animals) << "spawn points run out before radius 50";
    std::map<int, int> perIsland;
    for (const Spawn& spawn : placed) {
      ++perIsland[spawn.island];
      const IslandLayout& island = archipelago.islands[static_cast<size_t>(spawn.island)];
      for (const RockLayout& rock : island.rocks) {
        const Vector3 at = island.WorldPoint(rock.position);
        // Both points are at height 0 here, so this is the distance on the ground; a rock of size
        // 1 needs more than 1 unit.
        EXPECT_GT(engine::Distance(Vector3(at.x, 0.0f, at.z), spawn.position), 0.5f * rock.size + 0.5f)
            << "an animal inside a rock of " << island.name;
      }
    }
    for (size_t i = 1; i < archipelago.islands.size(); ++i) {
      // An island without animals has no entry yet; the lookup adds one with 0, which then fails
      // the lower limit.
      const int count = perIsland[static_cast<int>(i)];
      EXPECT_GE(count, 8) << archipelago.islands[i].name;
      EXPECT_LE(count, animals / 2) << archipelago.islands[i].name;
    }
    // The division drops the remainder: of 130 animals the first island may hold 32.
    EXPECT_LE(perIsland[0], animals / 4) << "the first island takes too many";
  }
}

struct BrokenLayout {
  // Also becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture; each edits the test's own
  // copy of the valid document in place.
  void (*breakIt)(json&);
  const char* message;
};

class ArchipelagoLoadTest : public ::testing::TestWithParam<BrokenLayout> {};

// The fault cases are worked out from these numbers: the sea of 100 spans -50 to 50, and the one
// island at the origin has radius 4. Changing a value here can change the expected messages.
json ValidLayout() {
  return json::parse(R"({"seaSize": 100, "islands": [
    {"name": "A", "center": [0, 0], "radius": 4, "irregularity": 0.05, "shapeSeed": 1, "topHeight": 0.5,
     "spawnPoint": [0, 0], "centerPoint": [0, 0], "rocks": [{"position": [1, 1], "size": 0.5}]}]})");
}

TEST(ArchipelagoParseTest, AValidLayoutReadsEveryField) {
  const ArchipelagoLoad load = ParseArchipelago(ValidLayout(), "layout");
  ASSERT_TRUE(load.ok()) << load.error;
  ASSERT_EQ(load.archipelago.islands.size(), 1u);
  const IslandLayout& island = load.archipelago.islands[0];
  EXPECT_EQ(island.rocks.size(), 1u);
  // The document gives only x and z; the height is filled in from topHeight, so [1, 1] becomes (1,
  // 0.5, 1).
  EXPECT_EQ(island.rocks[0].position, Vector3(1.0f, 0.5f, 1.0f));
  EXPECT_EQ(island.centerPoint, Vector3(0.0f, 0.5f, 0.0f));
  EXPECT_FLOAT_EQ(load.archipelago.seaSize, 100.0f);
  EXPECT_FLOAT_EQ(load.archipelago.spawnRingRadius, 50.0f) << "the rings' reach when the layout sets none";

  json wide = ValidLayout();
  wide["spawnRingRadius"] = 120;
  EXPECT_FLOAT_EQ(ParseArchipelago(wide, "layout").archipelago.spawnRingRadius, 120.0f);
}

TEST_P(ArchipelagoLoadTest, ABrokenLayoutNamesTheField) {
  json document = ValidLayout();
  GetParam().breakIt(document);
  const ArchipelagoLoad load = ParseArchipelago(document, "layout.json");
  EXPECT_FALSE(load.ok());
  EXPECT_EQ(load.error, std::string("layout.json: ") + GetParam().message);
  // A failed load hands out no islands, not even those that precede the fault.
  EXPECT_TRUE(load.archipelago.islands.empty());
}

// Some cases sit just past a limit. An island centred at 47 with radius 4 reaches 51, past the
// edge at 50; a rock at (3, 3) is the square root of 18, about 4.24264, from the centre, beyond 4;
// a name of 41 characters is one over 40. The seed 4294967296 is one more than 32 bits hold and is
// written as a 64-bit literal.
INSTANTIATE_TEST_SUITE_P(
    Faults, ArchipelagoLoadTest,
    ::testing::Values(
        BrokenLayout{"noIslands", [](json& d) { d.erase("islands"); },
                     "field \"islands\": missing, expected a list of objects"},
        BrokenLayout{"emptyIslands", [](json& d) { d["islands"] = json::array(); },
                     "field \"islands\": must have from 1 to 64 entries (got 0)"},
        BrokenLayout{"flatRadius", [](json& d) { d["islands"][0]["radius"] = 0; },
                     "field \"islands[0].radius\": must be from 1 to 50 (got 0)"},
        BrokenLayout{"hugeRadius", [](json& d) { d["islands"][0]["radius"] = 1e30; },
                     "field \"islands[0].radius\": must be from 1 to 50 (got 1e+30)"},
        BrokenLayout{"sunkenTop", [](json& d) { d["islands"][0]["topHeight"] = -0.5; },
                     "field \"islands[0].topHeight\": must be from 0.1 to 5 (got -0.5)"},
        BrokenLayout{"towerTop", [](json& d) { d["islands"][0]["topHeight"] = 2147483647; },
                     "field \"islands[0].topHeight\": must be from 0.1 to 5 (got 2147483647)"},
        BrokenLayout{"wildOutline", [](json& d) { d["islands"][0]["irregularity"] = 0.5; },
                     "field \"islands[0].irregularity\": must be from 0 to 0.3 (got 0.5)"},
        BrokenLayout{"pointOf3", [](json& d) { d["islands"][0]["spawnPoint"] = json::array({0, 0, 0}); },
                     "field \"islands[0].spawnPoint\": expected a point [x, z] (got [0,0,0])"},
        BrokenLayout{"textRock", [](json& d) { d["islands"][0]["rocks"][0]["size"] = "big"; },
                     "field \"islands[0].rocks[0].size\": expected a number (got \"big\")"},
        BrokenLayout{"hugeRock", [](json& d) { d["islands"][0]["rocks"][0]["size"] = 100; },
                     "field \"islands[0].rocks[0].size\": must be from 0.1 to 5 (got 100)"},
        BrokenLayout{"negativeSeed", [](json& d) { d["islands"][0]["shapeSeed"] = -3; },
                     "field \"islands[0].shapeSeed\": must be from 0 to 4294967295 (got -3)"},
        BrokenLayout{"seedPast32Bits", [](json& d) { d["islands"][0]["shapeSeed"] = 4294967296LL; },
                     "field \"islands[0].shapeSeed\": must be from 0 to 4294967295 (got 4294967296)"},
        BrokenLayout{"twinNames", [](json& d) { d["islands"].push_back(d["islands"][0]); },
                     "field \"islands[1].name\": \"A\" is used by an earlier island"},
        BrokenLayout{"noSpawnRings", [](json& d) { d["spawnRingRadius"] = 0; },
                     "field \"spawnRingRadius\": must be from 5 to 500 (got 0)"},
        BrokenLayout{"hugeSea", [](json& d) { d["seaSize"] = 3.4e38; },
                     "field \"seaSize\": must be from 20 to 2000 (got 3.4e+38)"},
        BrokenLayout{"centerIsText", [](json& d) { d["islands"][0]["center"][1] = "0"; },
                     "field \"islands[0].center[1]\": expected a number (got \"0\")"},
        BrokenLayout{"islandPastTheSea", [](json& d) { d["islands"][0]["center"] = json::array({47, 0}); },
                     "field \"islands[0].center\": the island reaches past the sea's edge (the sea spans -50 to 50)"},
        BrokenLayout{"spawnPointInTheSea", [](json& d) { d["islands"][0]["spawnPoint"] = json::array({0, 5}); },
                     "field \"islands[0].spawnPoint\": lies 5 units from the island's centre, beyond its radius 4"},
        BrokenLayout{"centerPointInTheSea", [](json& d) { d["islands"][0]["centerPoint"] = json::array({-4.5, 0}); },
                     "field \"islands[0].centerPoint\": lies 4.5 units from the island's centre, beyond its radius 4"},
        BrokenLayout{"rockInTheSea", [](json& d) { d["islands"][0]["rocks"][0]["position"] = json::array({3, 3}); },
                     "field \"islands[0].rocks[0].position\": lies 4.24264 units from the island's centre, beyond its "
                     "radius 4"},
        BrokenLayout{"nameTooLong", [](json& d) { d["islands"][0]["name"] = std::string(41, 'x'); },
                     "field \"islands[0].name\": must have from 1 to 40 characters (got 41)"},
        BrokenLayout{"unknownIslandKey", [](json& d) { d["islands"][0]["raduis"] = 4; },
                     "field \"islands[0].raduis\": unknown field; expected one of name, center, radius, irregularity, "
                     "shapeSeed, topHeight, spawnPoint, centerPoint, rocks"},
        BrokenLayout{"unknownRockKey", [](json& d) { d["islands"][0]["rocks"][0]["seed"] = 1; },
                     "field \"islands[0].rocks[0].seed\": unknown field; expected one of position, size"},
        BrokenLayout{"unknownTopKey", [](json& d) { d["sea"] = 100; },
                     "field \"sea\": unknown field; expected one of seaSize, spawnRingRadius, islands"},
        BrokenLayout{"islandNotAnObject", [](json& d) { d["islands"][0] = json::array(); },
                     "field \"islands[0]\": expected an object"},
        BrokenLayout{"notAnObject", [](json& d) { d = json::array(); }, "expected an object at the top level"}),
    [](const ::testing::TestParamInfo<BrokenLayout>& param) { return std::string(param.param.name); });

// The file is read with the strict rules: what a plain parser would throw
// out of the loader (a number no double holds) or settle silently (a key
// given twice, nesting as deep as the text goes) is an error naming the field.
TEST(ArchipelagoFileTest, AFileIsReadWithTheStrictRules) {
  std::ifstream in(ArchipelagoFile(ContentDir()), std::ios::binary);
  const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "archipelago-strict";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "Archipelago.json";
  struct Case {
    std::string from, to, message;
  };
  // The search text must match the shipped file letter for letter, and its first match is what
  // gets replaced. The messages name islands[0], so the radius 4.2 has to belong to the first
  // island; a change of that value or of the sea size in the file has to be made here too.
  const Case cases[] = {
      {"\"radius\": 4.2,", "\"radius\": 1e400,", "field \"islands[0].radius\": the number 1e400 is out of range"},
      {"\"radius\": 4.2,", "\"radius\": 4.2, \"radius\": 40.0,", "field \"islands[0].radius\": the key is listed twice"},
      {"\"seaSize\": 200.0,", "\"seaSize\": " + std::string(100000, '[') + std::string(100000, ']') + ",",
       "field \"seaSize[0][0]"},
      {"\"seaSize\": 200.0,", "\"seaSize\": 200.0", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string text = shipped;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    // The stream is a temporary, so the file is written out and closed before the load on the next
    // line.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    const ArchipelagoLoad load = LoadArchipelago(file);
    // Compares only the start of the error: the path, two characters for the colon and space, then
    // the message. That is what lets the nesting case give just the first levels of a long field
    // path.
    EXPECT_EQ(load.error.substr(0, file.string().size() + 2 + c.message.size()), file.string() + ": " + c.message);
    if (c.to.size() > 100000) {
      EXPECT_NE(load.error.find("nested deeper than 64 levels"), std::string::npos);
    }
    EXPECT_TRUE(load.archipelago.islands.empty());
  }
  std::filesystem::remove_all(folder);
}

TEST(ArchipelagoFileTest, AMissingFileIsAnErrorNotACrash) {
  const ArchipelagoLoad load = LoadArchipelago(std::filesystem::path(ORVIK_SOURCE_DIR) / "no-such-layout.json");
  EXPECT_FALSE(load.ok());
  EXPECT_NE(load.error.find("no-such-layout.json: cannot be read"), std::string::npos) << load.error;
}

}  // namespace
}  // namespace Orvik::Models
