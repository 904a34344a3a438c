// A save survives the process being killed in the middle of it. A child saves
// in a tight loop and reports every completed save through a pipe; the parent
// stops the child at moments spread over the measured length of a save and
// kills it only when it is caught mid-save (its temporary file exists), else
// lets it run on and stops it again. So every round kills mid-save however
// loaded the machine is, and the file left behind must be the last record the
// child reported, never a mix and never older.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "game/core/GameData.h"
#include "game/core/GameDataCodec.h"

namespace {

using Orvik::GameData;
using Orvik::GameDataCodec;
namespace fs = std::filesystem;

// Saves with a rising game level and writes each level once it is saved.
[[noreturn]] void SaveForever(std::int32_t firstLevel, int reportFd) {
  GameData* data = GameData::Agent::data();
  for (std::int32_t level = firstLevel;; ++level) {
    data->gameLevel = level;
    if (!GameData::Agent::Save()) ::_exit(3);
    if (::write(reportFd, &level, sizeof level) != static_cast<ssize_t>(sizeof level)) ::_exit(4);
  }
}

// The last level in the pipe, or `last` when nothing new is there. Every
// report is one 4-byte write, so the pipe always holds whole reports.
std::int32_t DrainReports(int reportFd, std::int32_t last) {
  std::int32_t levels[256];
  for (;;) {
    const ssize_t got = ::read(reportFd, levels, sizeof levels);
    if (got <= 0) return last;
    last = levels[static_cast<std::size_t>(got) / sizeof levels[0] - 1];
  }
}

// The temporary save files in the data folder, by name.
std::set<std::string> TemporaryFiles() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(engine::Platform::persistentDataPath())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".GameData.dat.tmp-")) names.insert(name);
  }
  return names;
}

// Whether `pid` is mid-save: a temporary file of its own, not among the ones
// left `before` it started, is there.
bool IsMidSave(pid_t pid, const std::set<std::string>& before) {
  const std::string prefix = ".GameData.dat.tmp-" + std::to_string(pid) + "-";
  for (const std::string& name : TemporaryFiles()) {
    if (name.starts_with(prefix) && !before.contains(name)) return true;
  }
  return false;
}

std::chrono::microseconds MeasureSaveLength() {
  constexpr int kSaves = 10;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSaves; ++i) GameData::Agent::Save();
  const auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  return std::max(std::chrono::microseconds(1), length / kSaves);
}

TEST(GameDataKill, AKilledSaveLeavesTheOldOrTheNewRecordAndNoLitter) {
  engine::Platform::ResetStatics();
  GameData::Agent::ResetStatics();
  GameData* data = GameData::Agent::Init();
  data->accounts->insert({Orvik::Currency::Gold, 1234});
  ASSERT_TRUE(GameData::Agent::Save());
  const std::chrono::microseconds saveLength = MeasureSaveLength();

  constexpr int kRounds = 25;
  std::int32_t lastLevel = 1;
  for (int round = 0; round < kRounds; ++round) {
    const std::set<std::string> before = TemporaryFiles();
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      SaveForever(lastLevel + 1, report[1]);
    }
    ::close(report[1]);

    // The first report: the child runs and has completed a save.
    std::int32_t reported = 0;
    ASSERT_EQ(::read(report[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
        << "round " << round << ": the child never completed a save";
    ASSERT_EQ(::fcntl(report[0], F_SETFL, O_NONBLOCK), 0);

    int attempts = 0;
    for (;; ++attempts) {
      ASSERT_LT(attempts, 100000) << "round " << round << ": the child was never caught mid-save";
      // Spread over one save; the stop lands anywhere in the child's loop.
      std::this_thread::sleep_for(saveLength * ((round * 37 + attempts * 61) % 100) / 100);
      ASSERT_EQ(::kill(child, SIGSTOP), 0);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
      ASSERT_TRUE(WIFSTOPPED(status)) << "round " << round << ": the child ended with status " << status;
      reported = DrainReports(report[0], reported);
      if (IsMidSave(child, before)) break;
      ASSERT_EQ(::kill(child, SIGCONT), 0);
    }

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    reported = DrainReports(report[0], reported);
    ::close(report[0]);

    // The save in progress never reached the file: it holds the last
    // reported record, whole.
    const auto bytes = engine::ReadWholeFile(GameData::Agent::savePath(), 1 << 20);
    ASSERT_TRUE(bytes.has_value()) << "round " << round;
    const GameDataCodec::DecodeResult decoded = GameDataCodec::Decode(*bytes);
    ASSERT_TRUE(decoded.data.has_value()) << "round " << round << ": " << decoded.error;
    EXPECT_EQ(decoded.data->gameLevel, reported) << "round " << round;
    EXPECT_GT(decoded.data->gameLevel, lastLevel) << "round " << round;
    EXPECT_EQ(decoded.data->accounts->at(Orvik::Currency::Gold), 1234);
    lastLevel = decoded.data->gameLevel;
  }
  // Each killed child left its half-written temporary file.
  EXPECT_EQ(TemporaryFiles().size(), static_cast<std::size_t>(kRounds));

  // The next start clears what killed writers left half-written.
  GameData::Agent::ResetStatics();
  GameData::Agent::Init();
  for (const auto& entry : fs::directory_iterator(engine::Platform::persistentDataPath())) {
    EXPECT_EQ(entry.path().filename(), "GameData.dat");
  }
  EXPECT_EQ(GameData::Agent::data()->gameLevel, lastLevel);
}

}  // namespace
