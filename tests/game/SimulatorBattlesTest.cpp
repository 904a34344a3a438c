#include <gtest/gtest.h>

#include <algorithm>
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

#ifdef ORVIK_SAVE_PATH
  // Writes the game-data record (JSON) as the save file of a data folder.
  void WriteSave(const fs::path& data, const std::string& recordJson) const {
    fs::create_directories(data);
    const fs::path record = folder / "record.json";
    std::ofstream(record) << recordJson;
    const pid_t writer = fork();
    if (writer == 0) {
      if (!freopen(record.c_str(), "r", stdin)) _exit(127);
      execl(ORVIK_SAVE_PATH, ORVIK_SAVE_PATH, "write", (data / "GameData.dat").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "orvik-save write failed";
  }
#endif  // ORVIK_SAVE_PATH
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

// Each battle line and the summary carry their fields with sound values. The
// gold follows the earnings and the cards bought on the menu: each line's
// gold is the previous menu's plus the earning, and the menu after it keeps
// what the next battle's cards left. A win or survival moves the arena on.
TEST_F(SimulatorBattlesTest, LinesBookEachBattle) {
  const SimulatorRun run = Run({"--battles", "3", "--seed", "5"}, BaseEnv());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;

  const std::set<std::string> results = {"Win", "Survive", "Fail"};
  const std::set<std::string> endings = {"PlayerEliminated", "LastManStanding", "Timeout"};
  int goldOnMenu = 0;
  int startLevel = 1;
  int level = 1;
  std::map<std::string, int> counted;
  double durations = 0.0;
  double longest = 0.0;
  for (size_t i = 0; i < 3; ++i) {
    const nlohmann::json& line = lines[i];
    ASSERT_TRUE(line.is_object()) << run.out;
    for (const char* key : {"seed", "result", "rank", "points", "battleLevel", "level", "durationSeconds",
                            "eliminations", "ending", "gold", "earning", "startLevel", "cardsBought", "sceneObjects",
                            "goldAfter", "playerStartLevel", "animalsEatenByIsland"}) {
      EXPECT_TRUE(line.contains(key)) << key << " missing in " << line.dump();
    }
    EXPECT_EQ(line.value("seed", -1), 5);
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

    // The coins of the end screen: 40, +40 for surviving, +40 for first place.
    const int earning = 40 + (result != "Fail" ? 40 : 0) + (line.value("rank", 0) == 1 ? 40 : 0);
    EXPECT_EQ(line.value("earning", -1), earning) << line.dump();
    EXPECT_EQ(line.value("gold", -1), goldOnMenu + earning) << line.dump();
    EXPECT_EQ(line.value("startLevel", -1), startLevel) << line.dump();
    EXPECT_EQ(line.value("level", -1), level) << line.dump();

    // On the menu every card the gold pays for is bought.
    goldOnMenu = line.value("goldAfter", -1);
    startLevel = line.value("playerStartLevel", -1);
    EXPECT_GE(goldOnMenu, 0) << line.dump();
    EXPECT_LT(goldOnMenu, 40) << "a card left unbought below the top start level: " << line.dump();
    EXPECT_EQ((line.value("gold", 0) - goldOnMenu) % 40, 0) << line.dump();
    if (i + 1 < 3) {
      EXPECT_EQ(lines[i + 1].value("cardsBought", -1) * 40, line.value("gold", 0) - goldOnMenu);
    }

    const nlohmann::json eaten = line.value("animalsEatenByIsland", nlohmann::json());
    ASSERT_TRUE(eaten.is_array()) << line.dump();
    EXPECT_EQ(eaten.size(), lines[0].value("animalsEatenByIsland", nlohmann::json()).size());
    int eatenInAll = 0;
    for (const nlohmann::json& count : eaten) {
      EXPECT_GE(count.get<int>(), 0) << line.dump();
      eatenInAll += count.get<int>();
    }
    EXPECT_GT(eatenInAll, 0) << line.dump();

    if (result != "Fail") ++level;
    ++counted[result];
    durations += line.value("durationSeconds", 0.0);
    longest = std::max(longest, line.value("durationSeconds", 0.0));
  }
  // Three battles' gold buys the cards of at least one start level.
  EXPECT_GT(lines[2].value("playerStartLevel", 0), 1) << run.out;

  const nlohmann::json& summary = lines[3];
  EXPECT_EQ(summary.value("battles", -1), 3);
  for (const std::string& result : results) EXPECT_EQ(summary.value(result, -1), counted[result]) << result;
  EXPECT_NEAR(summary.value("meanDurationSeconds", 0.0), durations / 3.0, 0.002);
  EXPECT_DOUBLE_EQ(summary.value("longestBattleSeconds", 0.0), longest);
  EXPECT_EQ(summary.value("sceneObjectsAfterFirstBattle", -1), lines[0].value("sceneObjects", 0));
  EXPECT_EQ(summary.value("sceneObjectsAtEnd", -1), lines[2].value("sceneObjects", 0));
  // The cards bought after the first battle raise the start level; each raise
  // loads the character level now reachable and lets go of the one left
  // behind, the same number of models. That holds while the arena keeps pace
  // (no battle failed) and the level loaded ahead exists, as in these
  // battles at the lowest start levels: the pools then neither grow nor shrink.
  EXPECT_GT(summary.value("sceneObjectsAtEnd", 0), 0);
  if (counted["Fail"] == 0) {
    EXPECT_EQ(summary.value("sceneObjectsAtEnd", -1), summary.value("sceneObjectsAfterFirstBattle", 0)) << run.out;
  }
  // Whatever the start level did to the models and a crowded battle to the
  // piece pool, every other object comes back to the pools it came from.
  const nlohmann::json first = summary.value("censusAfterFirstBattle", nlohmann::json::object());
  const nlohmann::json end = summary.value("censusAtEnd", nlohmann::json::object());
  for (const nlohmann::json* census : {&first, &end}) {
    EXPECT_EQ(census->value("sceneObjects", -1), census->value("modelObjects", 0) + census->value("pieceObjects", 0) +
                                                     census->value("otherObjects", 0))
        << census->dump();
    EXPECT_GT(census->value("modelLevels", 0), 0) << census->dump();
    // The warm-up's two bursts of the default content's ten pieces at most.
    EXPECT_GE(census->value("pieces", 0), 20) << census->dump();
  }
  EXPECT_EQ(first.value("sceneObjects", -1), summary.value("sceneObjectsAfterFirstBattle", 0));
  EXPECT_EQ(end.value("sceneObjects", -1), summary.value("sceneObjectsAtEnd", 0));
  EXPECT_GT(end.value("otherObjects", 0), 0);
  EXPECT_EQ(end.value("otherObjects", -1), first.value("otherObjects", 0)) << run.out;
  EXPECT_TRUE(TmpIsEmpty());
}

#ifdef ORVIK_SAVE_PATH
// Everything a battle uses goes back to its pools. At the highest start level
// no card is sold and no character level is loaded ahead or let go, so the
// scene holds the same objects after each battle. The preferences are lost
// (the tutorial is not marked done): the gold piling up must not lock the
// battle button.
TEST_F(SimulatorBattlesTest, ThePoolsDoNotGrowFromBattleToBattle) {
  const fs::path data = folder / "data";
  WriteSave(data, R"({"accounts":{"None":0,"Gold":0},"gameLevel":12,"playerStartLevel":10,)"
                  R"("purchaseCount":0,"battleCount":11,"arenaBattleCount":0})");

  const SimulatorRun run = Run({"--battles", "2", "--seed", "6"}, EnvWithData(data));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0].value("startLevel", 0), 10);
  EXPECT_EQ(lines[1].value("cardsBought", -1), 0) << "no card is sold at the highest start level";
  EXPECT_GT(lines[0].value("sceneObjects", 0), 0);
  EXPECT_EQ(lines[1].value("sceneObjects", -1), lines[0].value("sceneObjects", 0));
  EXPECT_EQ(lines[2].value("sceneObjectsAtEnd", -1), lines[2].value("sceneObjectsAfterFirstBattle", 0));

  // With nothing left to buy, the gold piles up from battle to battle.
  EXPECT_EQ(lines[0].value("goldAfter", -1), lines[0].value("earning", 0));
  EXPECT_EQ(lines[1].value("goldAfter", -1), lines[0].value("earning", 0) + lines[1].value("earning", 0));
  EXPECT_GT(lines[1].value("goldAfter", 0), lines[0].value("goldAfter", 0));
  EXPECT_EQ(lines[1].value("playerStartLevel", 0), 10);
}

// A first-time player one card short of start level 3 with the gold for it:
// the tutorial hand points at the card button and locks the battle button.
// Following the hand buys the card, and the battle button then tapped at
// start level 3 ends the tutorial for good.
TEST_F(SimulatorBattlesTest, AFirstTimePlayerFollowsTheTutorialHandToTheCardAndOn) {
  const fs::path data = folder / "data";
  WriteSave(data, R"({"accounts":{"None":0,"Gold":40},"gameLevel":2,"playerStartLevel":2,)"
                  R"("purchaseCount":3,"battleCount":1,"arenaBattleCount":0})");

  const SimulatorRun run = Run({"--battles", "1", "--seed", "3"}, EnvWithData(data));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines[0].value("cardsBought", -1), 1);
  EXPECT_EQ(lines[0].value("startLevel", -1), 3);
  EXPECT_EQ(lines[0].value("gold", -1), lines[0].value("earning", 0));
  const nlohmann::json preferences = nlohmann::json::parse(ReadFile(data / "preferences.json"), nullptr, false);
  ASSERT_TRUE(preferences.is_object());
  EXPECT_TRUE(preferences.dump().find("TutorialComplete") != std::string::npos) << preferences.dump();
}
#endif  // ORVIK_SAVE_PATH

TEST_F(SimulatorBattlesTest, BadBattleArgumentsPrintTheUsageAndExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--battles"},
      // No battle gives no summary worth printing (its figures after the first battle would be made up).
      {"--battles", "0"},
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
  ExpectEachRefused(cases);
}

}  // namespace

#endif  // ORVIK_SIM_PATH
