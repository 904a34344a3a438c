// A save survives the process being killed at any moment: a child saves in a
// tight loop and is killed after a different delay each round; the file left
// behind must always be a whole record, never older than the last one seen.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "game/core/GameData.h"
#include "game/core/GameDataCodec.h"

namespace {

using Orvik::GameData;
using Orvik::GameDataCodec;
namespace fs = std::filesystem;

// Saves with a rising game level until killed.
[[noreturn]] void SaveForever(int firstLevel) {
  GameData* data = GameData::Agent::data();
  for (int level = firstLevel;; ++level) {
    data->gameLevel = level;
    GameData::Agent::Save();
  }
}

TEST(GameDataKill, AKilledSaveLeavesTheOldOrTheNewRecordAndNoLitter) {
  engine::Platform::ResetStatics();
  GameData::Agent::ResetStatics();
  GameData* data = GameData::Agent::Init();
  data->accounts->insert({Orvik::Currency::Gold, 1234});
  ASSERT_TRUE(GameData::Agent::Save());

  int lastLevel = 1;
  for (int round = 0; round < 25; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(lastLevel + 1);

    ::usleep(static_cast<useconds_t>(300 + 173 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto bytes = engine::ReadWholeFile(GameData::Agent::savePath(), 1 << 20);
    ASSERT_TRUE(bytes.has_value()) << "round " << round;
    const GameDataCodec::DecodeResult decoded = GameDataCodec::Decode(*bytes);
    ASSERT_TRUE(decoded.data.has_value()) << "round " << round << ": " << decoded.error;
    EXPECT_GE(decoded.data->gameLevel, lastLevel) << "round " << round;
    EXPECT_EQ(decoded.data->accounts->at(Orvik::Currency::Gold), 1234);
    lastLevel = decoded.data->gameLevel;
  }
  EXPECT_GT(lastLevel, 1) << "the child never completed a save";

  // The next start clears what killed writers left half-written.
  GameData::Agent::ResetStatics();
  GameData::Agent::Init();
  for (const auto& entry : fs::directory_iterator(engine::Platform::persistentDataPath())) {
    EXPECT_EQ(entry.path().filename(), "GameData.dat");
  }
  EXPECT_EQ(GameData::Agent::data()->gameLevel, lastLevel);
}

}  // namespace
