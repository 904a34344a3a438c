// Every program's command line as a person meets it: --help, bad arguments,
// outputs and data folders that must be refused before anything runs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/programs/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using OrvikProgramTest::ProgramRun;

struct Program {
  std::string name;
  std::string path;
};

// The programs built in this tree.
std::vector<Program> Programs() {
  std::vector<Program> programs;
#ifdef ORVIK_PROGRAM_ORVIK
  programs.push_back({"orvik", ORVIK_PROGRAM_ORVIK});
#endif
#ifdef ORVIK_PROGRAM_ORVIK_SIM
  programs.push_back({"orvik-sim", ORVIK_PROGRAM_ORVIK_SIM});
#endif
#ifdef ORVIK_PROGRAM_ORVIK_SAVE
  programs.push_back({"orvik-save", ORVIK_PROGRAM_ORVIK_SAVE});
#endif
#ifdef ORVIK_PROGRAM_ORVIK_SOUNDGEN
  programs.push_back({"orvik-soundgen", ORVIK_PROGRAM_ORVIK_SOUNDGEN});
#endif
  return programs;
}

std::string PathOf(const std::string& name) {
  for (const Program& program : Programs()) {
    if (program.name == name) return program.path;
  }
  return "";
}

std::string Shown(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += arg + " ";
  return text;
}

class ProgramCommandLines : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvik-program-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    fs::create_directories(folder / "data");
    fs::create_directories(folder / "home");
    fs::create_directories(folder / "tmp");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // A home, a data folder and a temporary folder of the test's own; no display.
  std::vector<std::string> Env(const std::string& dataDir = "") const {
    return {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
            "ORVIK_DATA_DIR=" + (dataDir.empty() ? (folder / "data").string() : dataDir),
            "HOME=" + (folder / "home").string(), "TMPDIR=" + (folder / "tmp").string()};
  }

  ProgramRun Run(const std::string& name, const std::vector<std::string>& args,
                 const std::vector<std::string>& env) const {
    return OrvikProgramTest::RunProgram(folder, PathOf(name), args, env);
  }

  // Names in the working folder besides the test's own files.
  std::vector<std::string> LeftInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name != "data" && name != "home" && name != "tmp" && name != "fifo" && name.rfind("std", 0) != 0) {
        names.push_back(name);
      }
    }
    return names;
  }

  fs::path folder;
};

TEST_F(ProgramCommandLines, EveryProgramPrintsItsUsageForHelpAndRefusesBadArgumentsWithTwo) {
  const std::vector<Program> programs = Programs();
  ASSERT_EQ(programs.size(), 4u) << "a program is missing from the build";
  for (const Program& program : programs) {
    SCOPED_TRACE(program.name);
    for (const char* help : {"--help", "-h"}) {
      const ProgramRun run = Run(program.name, {help}, Env());
      EXPECT_EQ(run.exitCode, 0) << help << "\n" << run.err;
      EXPECT_EQ(run.out.rfind("usage: " + program.name + " ", 0), 0u) << run.out;
      EXPECT_EQ(run.err, "") << help;
    }
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--no-such-option"}, {"stray"}}) {
      const ProgramRun run = Run(program.name, args, Env());
      EXPECT_EQ(run.exitCode, 2) << Shown(args) << "\n" << run.err;
      EXPECT_NE(run.err.find("usage: " + program.name + " "), std::string::npos) << Shown(args) << run.err;
      EXPECT_EQ(run.out, "") << Shown(args);
    }
  }
  // Nothing was taken for an output folder or file.
  EXPECT_EQ(LeftInFolder(), std::vector<std::string>{});
}

// Anything a run would write that cannot be written like a save (whole, no
// link followed, never blocking on a FIFO) is refused before the run, as is a
// data folder that does not exist.
TEST_F(ProgramCommandLines, UnwritableOutputsAndMissingDataFoldersAreRefusedBeforeTheRun) {
  const std::string fifo = (folder / "fifo").string();
  const std::string missing = (folder / "no-such-folder" / "out.png").string();
  const std::string aFolder = (folder / "home").string();
  const std::string aFile = (folder / "a-file").string();
  std::ofstream(aFile) << "not a folder";
  fs::create_symlink(folder / "elsewhere.png", folder / "link.png");
  struct Case {
    std::string program;
    std::vector<std::string> args;
    std::string dataDir;  // empty: the test's data folder
    std::string error;
  };
  const std::vector<Case> cases = {
      {"orvik-sim", {"--map", fifo}, "", "--map " + fifo + ": a FIFO, not a regular file"},
      {"orvik-sim", {"--map", missing}, "", "--map " + missing + ": its folder does not exist"},
      {"orvik-sim", {"--map", (folder / "link.png").string()}, "", "a link, not a regular file"},
      {"orvik-sim", {"--record", fifo}, "", "--record " + fifo + ": a FIFO, not a regular file"},
      {"orvik-sim", {"--record", aFolder}, "", "--record " + aFolder + ": a folder, not a regular file"},
      {"orvik-sim", {"--frames", "5"}, aFile, "ORVIK_DATA_DIR names no existing folder: " + aFile},
      {"orvik-sim", {"--record", (folder / "r.replay").string()}, (folder / "typo").string(),
       "ORVIK_DATA_DIR names no existing folder: " + (folder / "typo").string()},
      {"orvik", {"--screenshot", fifo}, "", "--screenshot " + fifo + ": a FIFO, not a regular file"},
      {"orvik", {"--screenshot", missing}, "", "--screenshot " + missing + ": its folder does not exist"},
      {"orvik", {"--record", aFolder, "--after", "1"}, "", "--record " + aFolder + ": a folder, not a regular file"},
      {"orvik", {"--after", "0.1"}, aFile, "ORVIK_DATA_DIR names no existing folder: " + aFile},
      {"orvik", {"--after", "0.1"}, (folder / "typo").string(),
       "ORVIK_DATA_DIR names no existing folder: " + (folder / "typo").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + " " + Shown(c.args) + (c.dataDir.empty() ? "" : "ORVIK_DATA_DIR=" + c.dataDir));
    const ProgramRun run = Run(c.program, c.args, Env(c.dataDir));
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // A mistyped data folder is not made, and nothing is written anywhere.
  EXPECT_FALSE(fs::exists(folder / "typo"));
  EXPECT_FALSE(fs::exists(folder / "elsewhere.png"));
  EXPECT_TRUE(fs::is_empty(folder / "data"));
  EXPECT_EQ(LeftInFolder(), (std::vector<std::string>{"a-file", "link.png"}));
}

TEST_F(ProgramCommandLines, SoundgenWritesEverySoundIntoTheFolderItIsGiven) {
  // The folder is required: none given is a usage error, not the source tree.
  const ProgramRun none = Run("orvik-soundgen", {}, Env());
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.err.find("--out FOLDER is required"), std::string::npos) << none.err;

  const ProgramRun missing = Run("orvik-soundgen", {"--out", (folder / "nowhere").string()}, Env());
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("not an existing folder"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(folder / "nowhere"));

  const fs::path out = folder / "sounds";
  fs::create_directories(out);
  const ProgramRun run = Run("orvik-soundgen", {"--out=" + out.string()}, Env());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(out)) written.push_back(entry.path().filename().string());
  std::sort(written.begin(), written.end());
  std::vector<std::string> committed;
  for (const auto& entry : fs::directory_iterator(fs::path(ORVIK_SOURCE_DIR) / "content" / "sounds")) {
    if (entry.path().extension() == ".wav") committed.push_back(entry.path().filename().string());
  }
  std::sort(committed.begin(), committed.end());
  EXPECT_EQ(written, committed);
  EXPECT_EQ(written.size(), 21u);

  // One output that is a FIFO: refused before any file is written.
  const fs::path again = folder / "again";
  fs::create_directories(again);
  ASSERT_EQ(::mkfifo((again / committed.back()).c_str(), 0600), 0);
  const ProgramRun blocked = Run("orvik-soundgen", {"--out", again.string()}, Env());
  EXPECT_EQ(blocked.exitCode, 2);
  EXPECT_NE(blocked.err.find("a FIFO, not a regular file"), std::string::npos) << blocked.err;
  EXPECT_EQ(std::distance(fs::directory_iterator(again), fs::directory_iterator()), 1);
}

// A crash keeps the recording up to the frame before it: `orvik` killed
// mid-session (no --after it could reach) leaves a file that replays to its
// last whole frame and says where it was cut.
TEST_F(ProgramCommandLines, ARecordingKilledMidSessionReplaysToItsLastFrame) {
  const fs::path file = folder / "killed.replay";
  const pid_t pid = OrvikProgramTest::StartProgram(
      folder, PathOf("orvik"),
      {"--window", "180x320", "--autoplay", "--seed", "3", "--record", file.string(), "--after", "86400"}, Env());
  ASSERT_GT(pid, 0);
  // The header and 120 frames on disk, however slowly the machine runs.
  const auto start = std::chrono::steady_clock::now();
  long lines = 0;
  while (lines < 121 && std::chrono::steady_clock::now() - start < std::chrono::seconds(90)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string text = OrvikProgramTest::ReadText(file);
    lines = std::count(text.begin(), text.end(), '\n');
  }
  ::kill(pid, SIGKILL);
  const ProgramRun killed = OrvikProgramTest::WaitProgram(folder, pid);
  ASSERT_GE(lines, 121) << killed.err;
  EXPECT_EQ(killed.exitCode, -1) << "it was still running";

  const std::string text = OrvikProgramTest::ReadText(file);
  const long wholeFrames = std::count(text.begin(), text.end(), '\n') - 1;
  const ProgramRun replay = Run("orvik-sim", {"--replay", file.string()}, Env());
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_NE(replay.err.find("cut short after frame " + std::to_string(wholeFrames)), std::string::npos)
      << replay.err;
  const std::string framesKey = "\"frames\":" + std::to_string(wholeFrames) + ",";
  EXPECT_NE(replay.out.find(framesKey), std::string::npos) << replay.out;
}

}  // namespace
