#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/programs/ProgramRun.h"

// Runs the built orvik-sim as a separate process, the way scripts and
// benchmarks run it, in a folder of its own that the fixture removes.
#ifdef ORVIK_SIM_PATH

struct SimulatorRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class SimulatorProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvik-sim-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  static std::string ReadFile(const std::filesystem::path& path) { return OrvikProgramTest::ReadText(path); }

  // Starts orvik-sim with `args` and exactly the environment `env` (no shell).
  // Runs at the same time each take a `tag` of their own for their output files.
  pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
              const std::string& tag = "") const {
    const std::filesystem::path outFile = folder / (tag + "stdout.txt");
    const std::filesystem::path errFile = folder / (tag + "stderr.txt");
    std::vector<std::string> argvText = {ORVIK_SIM_PATH};
    argvText.insert(argvText.end(), args.begin(), args.end());
    return OrvikProgramTest::SpawnProgram(std::move(argvText), env, {outFile, errFile, {}, {}});
  }

  // Waits for a started run; `signal` is the signal that ended it, or 0.
  SimulatorRun Wait(pid_t pid, int* signal = nullptr, const std::string& tag = "") const {
    SimulatorRun result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
      if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
      if (signal != nullptr) *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    result.out = ReadFile(folder / (tag + "stdout.txt"));
    result.err = ReadFile(folder / (tag + "stderr.txt"));
    return result;
  }

  SimulatorRun Run(const std::vector<std::string>& args, const std::vector<std::string>& env) const {
    return Wait(Start(args, env));
  }

  // Each argument list is refused before anything runs: the usage on
  // standard error, nothing on standard output, exit code 2.
  void ExpectEachRefused(const std::vector<std::vector<std::string>>& cases) const {
    for (const std::vector<std::string>& args : cases) {
      std::string shown;
      for (const std::string& arg : args) shown += arg + " ";
      const SimulatorRun run = Run(args, BaseEnv());
      EXPECT_EQ(run.exitCode, 2) << shown;
      EXPECT_NE(run.err.find("usage: orvik-sim"), std::string::npos) << shown;
      EXPECT_TRUE(run.out.empty()) << shown;
    }
  }

  // A home folder of its own, so a run cannot touch the real one, and a
  // temporary folder of its own, to see what a run leaves there.
  std::vector<std::string> BaseEnv() const {
    std::filesystem::create_directories(tmp());
    return {"HOME=" + (folder / "home").string(),
            "XDG_DATA_HOME=" + (folder / "home" / ".local" / "share").string(), "TMPDIR=" + tmp().string()};
  }
  std::filesystem::path tmp() const { return folder / "tmp"; }
  bool TmpIsEmpty() const { return std::filesystem::is_empty(tmp()); }

  std::filesystem::path folder;
};

#endif  // ORVIK_SIM_PATH
