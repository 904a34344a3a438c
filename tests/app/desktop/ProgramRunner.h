#pragma once

// Runs a built program as a person does for checks: offscreen, with a data
// folder and a home of its own under `folder`, its standard output and
// error kept in files there.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/app/programs/ProgramRun.h"

namespace OrvikDesktopTest {

struct ProgramRun {
  int exitCode = -1;    // -1 unless it exited by itself
  int killedBy = 0;     // the signal that ended it, or 0
  bool finished = false;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) { return OrvikProgramTest::ReadText(path); }

class RunningProgram {
 public:
  RunningProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& moreEnv, const std::filesystem::path& folder)
      : _outFile(folder / "stdout.txt"), _errFile(folder / "stderr.txt") {
    std::vector<std::string> argvText = {program};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<std::string> envText = {"SDL_VIDEODRIVER=offscreen", "ORVIK_DATA_DIR=" + (folder / "data").string(),
                                        "HOME=" + (folder / "home").string()};
    envText.insert(envText.end(), moreEnv.begin(), moreEnv.end());
    // The thread sanitizer's settings (its suppressions) reach the program as
    // they reach the test.
    if (const char* tsan = std::getenv("TSAN_OPTIONS")) envText.push_back(std::string("TSAN_OPTIONS=") + tsan);
    _pid = OrvikProgramTest::SpawnProgram(std::move(argvText), std::move(envText), {_outFile, _errFile, {}, {}});
  }
  ~RunningProgram() {
    if (_pid > 0 && !_run.finished) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  void Signal(int signal) const {
    if (_pid > 0) kill(_pid, signal);
  }

  // Waits for the program to end, for at most `seconds` (negative: for
  // ever); `finished` tells whether it did.
  const ProgramRun& Wait(double seconds = -1.0) {
    if (_pid <= 0 || _run.finished) return _run;
    int status = 0;
    if (seconds < 0.0) {
      _run.finished = waitpid(_pid, &status, 0) == _pid;
    } else {
      const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
      while (!(_run.finished = waitpid(_pid, &status, WNOHANG) == _pid) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    if (!_run.finished) return _run;
    if (WIFEXITED(status)) _run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) _run.killedBy = WTERMSIG(status);
    _run.out = ReadFile(_outFile);
    _run.err = ReadFile(_errFile);
    return _run;
  }

 private:
  std::filesystem::path _outFile;
  std::filesystem::path _errFile;
  pid_t _pid = -1;
  ProgramRun _run;
};

// A fresh folder for each test's runs, removed after it.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvik-desktop-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    std::filesystem::create_directories(folder / "data");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

#ifdef ORVIK_DESKTOP_PATH
  // Runs the game with `args` to its end.
  ProgramRun Start(const std::vector<std::string>& args, const std::vector<std::string>& moreEnv = {}) const {
    return StartProgram(ORVIK_DESKTOP_PATH, args, moreEnv);
  }
#endif

  ProgramRun StartProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& moreEnv = {}) const {
    return RunningProgram(program, args, moreEnv, folder).Wait();
  }

  std::filesystem::path folder;
};

}  // namespace OrvikDesktopTest
