#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimulatorProcess.h"

// orvik-sim --battles: the autopilot plays whole battles, run as a separate
// process the way balance scripts run it.
#ifdef ORVIK_SIM_PATH

namespace {

namespace fs = std::filesystem;

class SimulatorBattlesTest : public SimulatorProcess {
 protected:
  // Every file of a folder with its bytes, by name.
  static std::map<std::string, std::string> FolderBytes(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = ReadFile(entry.path());
    }
    return files;
  }

  static std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
  }

  std::vector<std::string> EnvWithData(const fs::path& data) const {
    fs::create_directories(data);
    std::vector<std::string> env = BaseEnv();
    env.push_back("ORVIK_DATA_DIR=" + data.string());
    return env;
  }
};

// Two runs with one seed, at the same time in folders of their own: the same
// lines and the same save file, preferences (the player identity among them)
// and analytics outbox, byte for byte.
TEST_F(SimulatorBattlesTest, OneSeedPlaysTheSameBattlesAndLeavesTheSameData) {
  const std::vector<std::string> args = {"--battles", "1", "--seed", "11"};
  const pid_t first = Start(args, EnvWithData(folder / "one"), "one-");
  const pid_t second = Start(args, EnvWithData(folder / "two"), "two-");
  const SimulatorRun one = Wait(first, nullptr, "one-");
  const SimulatorRun two = Wait(second, nullptr, "two-");
  ASSERT_EQ(one.exitCode, 0) << one.err;
  ASSERT_EQ(two.exitCode, 0) << two.err;
  EXPECT_EQ(one.out, two.out);

  std::map<std::string, std::string> dataOne = FolderBytes(folder / "one");
  EXPECT_EQ(dataOne, FolderBytes(folder / "two"));
  for (const char* file : {"GameData.dat", "preferences.json", "analytics-outbox.jsonl"}) {
    EXPECT_EQ(dataOne.count(file), 1u) << file;
  }
  EXPECT_NE(dataOne["preferences.json"].find("UserID"), std::string::npos);
}

// Each battle line and the summary carry their fields with sound values; the
// gold follows the cards bought and the earnings; a win or survival moves
// the arena on.
TEST_F(SimulatorBattlesTest, LinesBookEachBattle) {
  const SimulatorRun run = Run({"--battles", "2", "--seed", "4", "--skill", "0.9"}, BaseEnv());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;

  const std::set<std::string> results = {"Win", "Survive", "Fail"};
  const std::set<std::string> endings = {"PlayerEliminated", "LastManStanding", "Timeout"};
  int gold = 0;
  int level = 1;
  std::map<std::string, int> counted;
  double durations = 0.0;
  for (size_t i = 0; i < 2; ++i) {
    const nlohmann::json& line = lines[i];
    ASSERT_TRUE(line.is_object()) << run.out;
    for (const char* key : {"seed", "result", "rank", "points", "battleLevel", "level", "durationSeconds",
                            "eliminations", "ending", "gold"}) {
      EXPECT_TRUE(line.contains(key)) << key << " missing in " << line.dump();
    }
    EXPECT_EQ(line.value("seed", -1), 4);
    const std::string result = line.value("result", "");
    const std::string ending = line.value("ending", "");
    EXPECT_EQ(results.count(result), 1u) << line.dump();
    EXPECT_EQ(endings.count(ending), 1u) << line.dump();
    EXPECT_EQ(result == "Fail", ending == "PlayerEliminated") << line.dump();
    EXPECT_GE(line.value("rank", 0), 1);
    EXPECT_LE(line.value("rank", 0), 5);
    EXPECT_GE(line.value("battleLevel", 0), 1);
    EXPECT_GE(line.value("points", -1), 0);
    EXPECT_GE(line.value("eliminations", -1), 0);
    EXPECT_LE(line.value("eliminations", -1), 4);
    EXPECT_GT(line.value("durationSeconds", 0.0), 0.0);

    // The earning of the end screen: 40, +40 for surviving, +40 for first place.
    const int earning = 40 + (result != "Fail" ? 40 : 0) + (line.value("rank", 0) == 1 ? 40 : 0);
    gold += earning - 40 * line.value("cardsBought", 0);
    EXPECT_EQ(line.value("gold", -1), gold) << line.dump();
    EXPECT_EQ(line.value("level", -1), level) << line.dump();
    if (result != "Fail") ++level;
    ++counted[result];
    durations += line.value("durationSeconds", 0.0);
  }

  const nlohmann::json& summary = lines[2];
  EXPECT_EQ(summary.value("battles", -1), 2);
  for (const std::string& result : results) EXPECT_EQ(summary.value(result, -1), counted[result]) << result;
  EXPECT_NEAR(summary.value("meanDurationSeconds", 0.0), durations / 2.0, 0.002);
  EXPECT_EQ(summary.value("sceneObjectsAfterFirstBattle", -1), lines[0].value("sceneObjects", 0));
  EXPECT_EQ(summary.value("sceneObjectsAtEnd", -1), lines[1].value("sceneObjects", 0));
  EXPECT_TRUE(TmpIsEmpty());
}

#ifdef ORVIK_SAVE_PATH
// Everything a battle uses goes back to its pools. At the highest start level
// no card is sold and no character level is loaded ahead or let go, so the
// scene holds the same objects after each battle.
TEST_F(SimulatorBattlesTest, ThePoolsDoNotGrowFromBattleToBattle) {
  const fs::path data = folder / "data";
  fs::create_directories(data);
  const fs::path record = folder / "record.json";
  std::ofstream(record) << R"({"accounts":{"None":0,"Gold":0},"gameLevel":12,"playerStartLevel":10,)"
                        << R"("purchaseCount":0,"battleCount":11,"arenaBattleCount":0})";
  const pid_t writer = fork();
  if (writer == 0) {
    if (!freopen(record.c_str(), "r", stdin)) _exit(127);
    execl(ORVIK_SAVE_PATH, ORVIK_SAVE_PATH, "write", (data / "GameData.dat").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "orvik-save write failed";

  const SimulatorRun run = Run({"--battles", "2", "--seed", "6"}, EnvWithData(data));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0].value("startLevel", 0), 10);
  EXPECT_EQ(lines[1].value("cardsBought", -1), 0) << "no card is sold at the highest start level";
  EXPECT_GT(lines[0].value("sceneObjects", 0), 0);
  EXPECT_EQ(lines[1].value("sceneObjects", -1), lines[0].value("sceneObjects", 0));
  EXPECT_EQ(lines[2].value("sceneObjectsAtEnd", -1), lines[2].value("sceneObjectsAfterFirstBattle", 0));
}
#endif  // ORVIK_SAVE_PATH

TEST_F(SimulatorBattlesTest, NoBattlesGiveOnlyTheSummary) {
  const SimulatorRun run = Run({"--battles=0"}, BaseEnv());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  EXPECT_EQ(lines[0].value("battles", -1), 0);
  EXPECT_EQ(lines[0].value("Win", -1) + lines[0].value("Survive", -1) + lines[0].value("Fail", -1), 0);
}

TEST_F(SimulatorBattlesTest, BadBattleArgumentsPrintTheUsageAndExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--battles"},
      {"--battles", "-1"},
      {"--battles", "100001"},
      {"--battles", "two"},
      {"--battles", "2", "--skill", "1.5"},
      {"--battles", "2", "--skill", "-0.1"},
      {"--battles", "2", "--skill", "0,5"},
      {"--battles", "2", "--skill", "."},
      {"--battles", "2", "--skill", "nan"},
      {"--skill", "0.5"},
      {"--battles", "2", "--frames", "10"},
      {"--battles", "2", "--setup-cycles", "1"},
      {"--battles", "2", "--map", "x.png"},
  };
  for (const std::vector<std::string>& args : cases) {
    std::string shown;
    for (const std::string& arg : args) shown += arg + " ";
    const SimulatorRun run = Run(args, BaseEnv());
    EXPECT_EQ(run.exitCode, 2) << shown;
    EXPECT_NE(run.err.find("usage: orvik-sim"), std::string::npos) << shown;
    EXPECT_TRUE(run.out.empty()) << shown;
  }
}

}  // namespace

#endif  // ORVIK_SIM_PATH
