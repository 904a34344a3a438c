/*
 * Checks what the simulator prints and how it refuses bad input when it places islands, animals
 * and pools, without playing battles out. Each test starts the program through the fixture in a
 * fresh temporary folder, then parses its standard output as JSON or searches its standard error.
 * Expected counts are read from the shipped content files, so a content change moves both sides of
 * a comparison together. The tests on broken content work on a private copy of that content and
 * hand it to the program through ORVIK_CONTENT_DIR.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimulatorProcess.h"

// orvik-sim's world modes, run as a separate process: the world in the
// plain run's JSON, the setup-cycle run and the battle map.
#ifdef ORVIK_SIM_PATH

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using RunResult = SimulatorRun;

class SimulatorWorldTest : public SimulatorProcess {
 protected:
  // With exceptions turned off, bad text gives a discarded value instead of a throw, so callers
  // check is_object() before they use the result.
  static json ReadJson(const fs::path& path) { return json::parse(ReadFile(path), nullptr, false); }

  // Runs orvik-sim with its own home and temporary folder and `extraEnv`.
  RunResult Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) const {
    // BaseEnv also creates the temporary folder, which must exist before TmpIsEmpty can look into
    // it.
    std::vector<std::string> env = BaseEnv();
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // This Run hides the base class's method of the same name, so the qualified call is needed to
    // reach it; unqualified, it would call itself.
    return SimulatorProcess::Run(args, env);
  }

  // A copy of the default content to change.
  fs::path CopyContent() const {
    const fs::path content = folder / "content";
    // fs::copy without options takes the files directly inside each folder but not those of nested
    // folders, and it fails on a file that is already there. Call this once per test.
    for (const char* part : {"settings", "world"}) {
      fs::create_directories(content / part);
      fs::copy(fs::path(ORVIK_DEFAULT_CONTENT_DIR) / part, content / part);
    }
    return content;
  }
};

// The default content's own numbers, to check the pools against.
struct DefaultContent {
  // The initialisers read the files anew for each DefaultContent made, so a test that needs
  // several numbers can keep one object.
  json collectibleSet = Read("settings/CollectibleSet.json");
  json characters = Read("settings/CharacterSettings.json");
  json game = Read("settings/GameSettings.json");

  static json Read(const std::string& file) {
    std::ifstream in(fs::path(ORVIK_DEFAULT_CONTENT_DIR) / file);
    return json::parse(in, nullptr, false);
  }
  int animals() const {
    int count = 0;
    // Adds up the counts of all kinds: kinds with counts 3 and 5 give 8 animals. Every entry must
    // have a numeric count, or get<int>() throws.
    for (const json& kind : collectibleSet["collectibleSet"]) count += kind["count"].get<int>();
    return count;
  }
};

TEST_F(SimulatorWorldTest, FramesShowTheIslandsTheSpawnPointsAndTheWarmPools) {
  const RunResult run = Run({"--frames", "120", "--seed", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json out = json::parse(run.out, nullptr, false);
  ASSERT_TRUE(out.is_object()) << run.out;
  for (const char* key : {"frames", "seed", "gameTime", "warmUpFinished", "events"}) {
    EXPECT_TRUE(out.contains(key)) << "the plain run keeps its key " << key;
  }
  // An assertion that ends the test, since the pool counts below are only meaningful once the
  // warm-up is through.
  ASSERT_EQ(out.value("warmUpFinished", false), true);
  const json& world = out["world"];
  const DefaultContent content;

  const json& islands = world["islands"];
  const int opponents = content.characters["opponentCount"].get<int>();
  // One island is the first, one is the player's and each opponent needs its own: 4 opponents need
  // 2 + 4 = 6.
  ASSERT_GE(islands.size(), static_cast<size_t>(2 + opponents));
  int spawnPoints = 0;
  for (size_t i = 0; i < islands.size(); ++i) {
    const json& island = islands[i];
    SCOPED_TRACE(island.dump());
    EXPECT_FALSE(island["name"].get<std::string>().empty());
    EXPECT_EQ(island["center"].size(), 2u);
    EXPECT_GE(island["rimPoints"].get<int>(), 3);
    // The first island is exempt from the minimum size. On the others a radius of 7 leaves 2 units
    // between the centre and a point 5 units in from the rim.
    if (i > 0) {
      EXPECT_GE(island["radius"].get<double>(), 7.0) << "room for the follow points 5 units in";
    }
    EXPECT_EQ(island["animals"].get<int>(), 0) << "no battle is prepared";
    spawnPoints += island["spawnPoints"].get<int>();
  }
  EXPECT_EQ(spawnPoints, content.animals()) << "a spawn point on an island for every animal";
  // The world's own total must match the sum over the islands; a point counted in only one of the
  // two would show here.
  EXPECT_EQ(world["spawnPoints"].get<int>(), content.animals());

  const json& pools = world["pools"];
  EXPECT_EQ(pools["opponents"].get<int>(), opponents);
  // Enough for two bursts at the largest size: a maximum of 10 pieces makes a pool of 20.
  EXPECT_EQ(pools["characterPieces"].get<int>(), 2 * content.characters["maxPieceCount"].get<int>());
  EXPECT_EQ(pools["collectibles"].get<int>(), content.animals());
  for (const json& kind : content.collectibleSet["collectibleSet"]) {
    EXPECT_EQ(pools["bodies"][kind["type"].get<std::string>()], kind["count"]) << kind.dump();
  }
  for (const json& effect : content.game["effects"]) {
    // The pools are keyed by the prefab's name without its folder: "Effects/Splash" is looked up
    // as "Splash". The cut goes by length alone, so every effect's path has to start with
    // "Effects/".
    const std::string name = effect["fxPrefab"].get<std::string>().substr(std::string("Effects/").size());
    EXPECT_EQ(pools["effects"][name], effect["preheatCount"]) << name;
  }
  EXPECT_FALSE(pools["characterModels"].empty());
  // Checked on its own because a message on standard error need not change the exit code.
  EXPECT_EQ(run.err.find("Failed to load Prefab"), std::string::npos) << "a model for every level: " << run.err;
}

// After the first battle a battle's preparation and clean-up only move
// objects between pools and play: the scene keeps its number of objects.
TEST_F(SimulatorWorldTest, SetupCyclesCreateNoObjectAfterTheFirstBattle) {
  const RunResult run = Run({"--setup-cycles", "10", "--seed", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<json> lines;
  std::istringstream text(run.out);
  for (std::string line; std::getline(text, line);) lines.push_back(json::parse(line, nullptr, false));
  ASSERT_EQ(lines.size(), 11u) << run.out;
  const int animals = DefaultContent().animals();
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_TRUE(lines[i].is_object()) << run.out;
    EXPECT_EQ(lines[i]["cycle"].get<int>(), static_cast<int>(i));
    if (i > 0) {
      EXPECT_EQ(lines[i]["animalsPlaced"].get<int>(), animals) << "cycle " << i << " placed every animal";
      EXPECT_EQ(lines[i]["sceneObjects"], lines[1]["sceneObjects"]) << "cycle " << i;
      EXPECT_GT(lines[i]["frames"].get<int>(), lines[i - 1]["frames"].get<int>()) << "the routines ran on frames";
    }
  }
  EXPECT_GT(lines[0]["sceneObjects"].get<int>(), 0);
}

// The map of a prepared battle: a PNG of the stated size, and the animals
// spread over every island but the first.
TEST_F(SimulatorWorldTest, MapOfABattleIsAPngOfItsSizeWithAnimalsOnEveryRingIsland) {
  const fs::path map = folder / "map.png";
  const RunResult run = Run({"--map", map.string(), "--seed", "5"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json out = json::parse(run.out, nullptr, false);
  ASSERT_TRUE(out.is_object()) << run.out;
  EXPECT_EQ(out["map"], map.string());

  const std::string png = ReadFile(map);
  // The checks below read up to byte 23: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
  // then 4 each for width and height.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const auto readBigEndian = [&](size_t at) {
    uint32_t value = 0;
    // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher
    // bits. The bytes 00 00 04 00 build up as 0, 0, 4, 1024.
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(png[at + i]);
    return value;
  };
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(readBigEndian(16), 1024u);
  EXPECT_EQ(readBigEndian(20), 1024u);
  EXPECT_EQ(out["width"], 1024);
  EXPECT_EQ(out["height"], 1024);

  int placed = 0;
  const json& islands = out["islands"];
  for (size_t i = 0; i < islands.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(islands[i]["animals"].get<int>(), 0) << islands[i].dump();
    }
    // The first island's animals count towards the total too, although it is allowed to have none.
    placed += islands[i]["animals"].get<int>();
  }
  EXPECT_EQ(placed, DefaultContent().animals());
  EXPECT_EQ(out["characters"].get<int>(), 1 + DefaultContent().characters["opponentCount"].get<int>());
  EXPECT_TRUE(TmpIsEmpty());
}

// Refused before the battle is prepared, not after.
TEST_F(SimulatorWorldTest, AMapThatCannotBeWrittenIsRefusedWithTwo) {
  const fs::path map = folder / "no-such-folder" / "map.png";
  const RunResult run = Run({"--map", map.string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find("--map " + map.string() + ": its folder does not exist"), std::string::npos) << run.err;
}

// A number no double holds in the world file once threw out of the loader
// and aborted the program; a key given twice was settled silently.
TEST_F(SimulatorWorldTest, AWorldFileTheStrictRulesRefuseStopsTheProgramWithTwo) {
  const fs::path content = CopyContent();
  const fs::path world = content / "world" / "Archipelago.json";
  std::ifstream in(world, std::ios::binary);
  const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Guards the replacement below: were the text missing, find would return npos and replace would
  // throw.
  ASSERT_NE(shipped.find("\"radius\": 4.2,"), std::string::npos);
  // These edits are made on the raw text because a parsed json object can hold neither a repeated
  // key nor 1e400, which is beyond the largest double (about 1.8e308).
  const std::pair<std::string, std::string> cases[] = {
      {"\"radius\": 1e400,", "field \"islands[0].radius\": the number 1e400 is out of range"},
      {"\"radius\": 4.2, \"radius\": 40.0,", "field \"islands[0].radius\": the key is listed twice"},
  };
  for (const auto& [edit, message] : cases) {
    SCOPED_TRACE(edit);
    std::string text = shipped;
    // 14 is the length of the searched text, comma included. Only the first match is replaced, and
    // the messages expect it in islands[0]. Each case starts from the shipped text, so edits do
    // not add up.
    text.replace(text.find("\"radius\": 4.2,"), 14, edit);
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the program starts.
    std::ofstream(world, std::ios::binary | std::ios::trunc) << text;
    const RunResult run = Run({"--frames", "1"}, {"ORVIK_CONTENT_DIR=" + content.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find("[error] " + world.string() + ": " + message), std::string::npos) << run.err;
  }
}

// Content that cannot make a battle stops the program at start, as a
// settings error does, naming the file and what is short.
TEST_F(SimulatorWorldTest, TooFewIslandsStopTheProgramWithTheShortage) {
  const fs::path content = CopyContent();
  json archipelago = ReadJson(content / "world" / "Archipelago.json");
  ASSERT_TRUE(archipelago.is_object());
  // Keeps the first four islands, two short of the six that the message asks for: 1 + 1 + 4
  // opponents.
  archipelago["islands"].erase(archipelago["islands"].begin() + 4, archipelago["islands"].end());
  std::ofstream(content / "world" / "Archipelago.json", std::ios::trunc) << archipelago.dump(2);

  const RunResult run = Run({"--frames", "1"}, {"ORVIK_CONTENT_DIR=" + content.string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find("[error] " + (content / "world" / "Archipelago.json").string() +
                         ": 4 islands, but a battle of " +
                         (content / "settings" / "CharacterSettingsFirstRelease.json").string() +
                         " needs at least 6 (the first island, the player's and one for each of 4 opponents)"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(TmpIsEmpty()) << "the run's data folder is removed";
}

TEST_F(SimulatorWorldTest, BadWorldArgumentsPrintTheUsageAndExitWithTwo) {
  // Besides missing and out-of-range values, the list pairs --frames, --setup-cycles and --map in
  // all three ways, since a run takes only one of these modes.
  const std::vector<std::vector<std::string>> cases = {
      {"--setup-cycles"},          {"--setup-cycles", "-1"},     {"--setup-cycles", "1000001"},
      {"--setup-cycles", "two"},   {"--map"},                    {"--map="},
      {"--setup-cycles", "3", "--map", "m.png"}, {"--frames", "5", "--setup-cycles", "3"},
      {"--map", "m.png", "--frames", "5"},
  };
  ExpectEachRefused(cases);
  EXPECT_FALSE(fs::exists(folder / "m.png"));
}

}  // namespace

#endif  // ORVIK_SIM_PATH
