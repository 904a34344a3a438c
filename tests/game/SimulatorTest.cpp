#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimulatorProcess.h"
#include "content/scene/SettingsReference.h"

// The built orvik-sim, run as a separate process the way scripts and
// benchmarks run it.
#ifdef ORVIK_SIM_PATH

namespace {

namespace fs = std::filesystem;

using RunResult = SimulatorRun;

class SimulatorTest : public SimulatorProcess {};

TEST_F(SimulatorTest, WarmUpFinishesWithTheTapBlockerRaisedAndReleasedOnce) {
  const RunResult run = Run({"--frames", "600", "--seed", "1"}, BaseEnv());
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const nlohmann::json out = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_TRUE(out.is_object()) << "stdout is one JSON object: " << run.out;
  EXPECT_EQ(out.value("frames", -1), 600);
  EXPECT_EQ(out.value("seed", -1), 1);
  EXPECT_NEAR(out.value("gameTime", 0.0), 10.0, 1e-9);
  EXPECT_EQ(out.value("warmUpFinished", false), true);
  EXPECT_EQ(out["events"], nlohmann::json::array({"ActivateTapBlocker", "DeactivateTapBlocker"}));
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one line on stdout";

  EXPECT_FALSE(fs::exists(folder / "home")) << "no file is written in the user's home";
  EXPECT_TRUE(TmpIsEmpty()) << "the run's own data folder is removed at its end";
}

TEST_F(SimulatorTest, NoFramesMeansTheWarmUpHasNotRun) {
  const RunResult run = Run({"--frames=0"}, BaseEnv());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json out = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_TRUE(out.is_object()) << run.out;
  EXPECT_EQ(out.value("warmUpFinished", true), false);
  EXPECT_EQ(out["events"], nlohmann::json::array());
  EXPECT_EQ(out.value("seed", -1), 1) << "default seed";
}

TEST_F(SimulatorTest, KeepsItsDataInOrvikDataDirWhenSet) {
  std::vector<std::string> env = BaseEnv();
  const fs::path data = folder / "data";
  fs::create_directories(data);
  env.push_back("ORVIK_DATA_DIR=" + data.string() + "/");

  const RunResult run = Run({"--frames", "5"}, env);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(ReadFile(data / "preferences.json").find("InitialVersion"), std::string::npos);
  EXPECT_TRUE(fs::exists(data / "GameData.dat"));
  EXPECT_FALSE(fs::exists(folder / "home"));
  EXPECT_TRUE(TmpIsEmpty());
}

// A mistyped ORVIK_DATA_DIR must not start a fresh game unnoticed in a new
// folder: the run is refused, naming the folder, and nothing is made.
TEST_F(SimulatorTest, AMissingOrvikDataDirIsRefusedWithTwo) {
  const fs::path file = folder / "a-file";
  std::ofstream(file) << "not a folder";
  for (const fs::path& data : {folder / "missing" / "data", file}) {
    std::vector<std::string> env = BaseEnv();
    env.push_back("ORVIK_DATA_DIR=" + data.string());
    const RunResult run = Run({"--frames", "5"}, env);
    EXPECT_EQ(run.exitCode, 2) << data;
    EXPECT_TRUE(run.out.empty()) << data;
    EXPECT_NE(run.err.find("ORVIK_DATA_DIR names no existing folder: " + data.string()), std::string::npos)
        << run.err;
  }
  EXPECT_FALSE(fs::exists(folder / "missing"));
  EXPECT_TRUE(TmpIsEmpty());
}

// A run stopped by a signal removes its temporary data folder and ends by
// that signal. The run is long (every frame the sim can make for hours), so
// it is always mid-run when the signal comes; its folder appears only once
// the handlers are in place.
TEST_F(SimulatorTest, AStopSignalEndsTheRunAndRemovesItsDataFolder) {
  for (const int stop : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(stop));
    const pid_t pid = Start({"--frames", "2000000000"}, BaseEnv());
    ASSERT_GT(pid, 0);
    bool started = false;
    for (int i = 0; i < 6000 && !started; ++i) {  // up to a minute on a loaded machine
      started = !TmpIsEmpty();
      if (!started) usleep(10'000);
    }
    EXPECT_TRUE(started) << "the run made its data folder";
    kill(pid, stop);

    int signal = 0;
    const RunResult run = Wait(pid, &signal);
    EXPECT_EQ(signal, stop) << run.err;
    EXPECT_TRUE(run.out.empty()) << "a stopped run reports nothing";
    EXPECT_NE(run.err.find("orvik-sim: stopped by signal"), std::string::npos) << run.err;
    EXPECT_TRUE(TmpIsEmpty()) << "the data folder is gone";
  }
}

TEST_F(SimulatorTest, BadArgumentsPrintTheUsageAndExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"},          {"--frames", "-1"},  {"--frames", "ten"},           {"--frames", "12x"},
      {"--seed", "4294967296"}, {"--seed", ""},   {"--speed", "3"},              {"battle"},
      {"--frames", "99999999999"},
  };
  ExpectEachRefused(cases);
}

// The designers' reference comes from the program, alone on its command line.
TEST_F(SimulatorTest, TheSettingsReferenceIsPrintedAlone) {
  const RunResult run = Run({"--settings-reference"}, BaseEnv());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, Orvik::SettingsReferenceMarkdown());
  EXPECT_TRUE(TmpIsEmpty()) << "no run folder is made";
  ExpectEachRefused({{"--settings-reference", "--frames", "1"}, {"--settings-reference=yes"}});
}

TEST_F(SimulatorTest, SettingsErrorIsPrintedAndExitsWithTwo) {
  std::vector<std::string> env = BaseEnv();
  env.push_back("ORVIK_CONTENT_DIR=" + (folder / "no-content").string());
  const RunResult run = Run({"--frames", "1"}, env);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(run.err, "[error] " + (folder / "no-content" / "settings" / "GameSettings.json").string() +
                         ": cannot be read (No such file or directory)\n");
}

// A number no float holds once threw out of the settings reader: the program
// aborted and left its temporary data folder behind.
TEST_F(SimulatorTest, AHugeNumberInTheSettingsIsNamedOnceAndLeavesNoFolder) {
  const fs::path settings = folder / "content" / "settings";
  fs::create_directories(settings);
  fs::copy(fs::path(ORVIK_DEFAULT_CONTENT_DIR) / "settings", settings);
  std::ofstream(settings / "BattleBoundarySettings.json", std::ios::trunc)
      << R"({ "visibleRadius": 32.0, "warningRadius": 36.0, "radius": 1e400 })";
  const fs::path tmp = folder / "tmp";
  fs::create_directories(tmp);
  std::vector<std::string> env = BaseEnv();
  env.push_back("ORVIK_CONTENT_DIR=" + (folder / "content").string());
  env.push_back("TMPDIR=" + tmp.string());

  const RunResult run = Run({"--frames", "1"}, env);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(run.err, "[error] " + (settings / "BattleBoundarySettings.json").string() +
                         ": field \"radius\": the number 1e400 is out of range\n");
  EXPECT_TRUE(fs::is_empty(tmp)) << "the run's temporary data folder is removed";
}

}  // namespace

#endif  // ORVIK_SIM_PATH
