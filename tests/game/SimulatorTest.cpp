#include <gtest/gtest.h>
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

// The built orvik-sim, run as a separate process the way scripts and
// benchmarks run it.
#ifdef ORVIK_SIM_PATH

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class SimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvik-sim-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs orvik-sim with `args` and exactly the environment `env` (no shell).
  RunResult Run(const std::vector<std::string>& args, const std::vector<std::string>& env) const {
    const fs::path outFile = folder / "stdout.txt";
    const fs::path errFile = folder / "stderr.txt";
    std::vector<std::string> argvText = {ORVIK_SIM_PATH};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText = env;
    std::vector<char*> envp;
    for (std::string& entry : envText) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
      if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr)) _exit(127);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    RunResult result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    return result;
  }

  // A home folder of its own, so a run cannot touch the real one.
  std::vector<std::string> BaseEnv() const {
    return {"HOME=" + (folder / "home").string(), "XDG_DATA_HOME=" + (folder / "home" / ".local" / "share").string()};
  }

  fs::path folder;
};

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
  env.push_back("ORVIK_DATA_DIR=" + data.string());

  const RunResult run = Run({"--frames", "5"}, env);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(ReadFile(data / "preferences.json").find("InitialVersion"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "home"));
}

TEST_F(SimulatorTest, BadArgumentsPrintTheUsageAndExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"},          {"--frames", "-1"},  {"--frames", "ten"},           {"--frames", "12x"},
      {"--seed", "4294967296"}, {"--seed", ""},   {"--speed", "3"},              {"battle"},
      {"--frames", "99999999999"},
  };
  for (const std::vector<std::string>& args : cases) {
    const RunResult run = Run(args, BaseEnv());
    const std::string shown = args.front() + (args.size() > 1 ? " " + args[1] : "");
    EXPECT_EQ(run.exitCode, 2) << shown;
    EXPECT_NE(run.err.find("usage: orvik-sim"), std::string::npos) << shown;
    EXPECT_TRUE(run.out.empty()) << shown;
  }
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
