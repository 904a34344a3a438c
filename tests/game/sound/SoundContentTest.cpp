/*
 * Checks the shipped sound clips from two sides: as the main scene plays them and as files on
 * disk. The scene test plays each listed id through the live sound manager and compares what the
 * recording backend heard, while the file test goes straight to the loaded clips and decodes their
 * audio. The id lists below and the clip total in the file test must change together whenever a
 * sound is added or removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/scene/SoundBuilder.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "game/services/SoundManager.h"
#include "tests/game/GameTestScene.h"

namespace {

using Orvik::Collectible;
using Orvik::GameSfx;
using Orvik::SoundManager;
using Orvik::UISfx;

// The lists hold 8, 8 and 5 ids, which add up to the 21 clips the file test asks for.
constexpr UISfx::Type kUISounds[] = {UISfx::Type::ButtonTap,       UISfx::Type::GoldPurchase,
                                     UISfx::Type::UpgradePurchase, UISfx::Type::CharacterUpgrade,
                                     UISfx::Type::SwitchToggleOn,  UISfx::Type::SwitchToggleOff,
                                     UISfx::Type::TimerTick,       UISfx::Type::TimeStart};
constexpr GameSfx::Type kGameSounds[] = {
    GameSfx::Type::WinBattle,    GameSfx::Type::LoseBattle,  GameSfx::Type::SurviveBattle, GameSfx::Type::Collect,
    GameSfx::Type::CollectPiece, GameSfx::Type::Elimination, GameSfx::Type::BattleLevelUp, GameSfx::Type::SubLevelUp};
constexpr Collectible::Type kAnimals[] = {Collectible::Type::Duck, Collectible::Type::Chicken, Collectible::Type::Goat,
                                          Collectible::Type::Sheep, Collectible::Type::Cow};

class SoundContentTest : public OrvikTest::GameTestScene {};

TEST_F(SoundContentTest, TheGamesSceneHasEverySoundInItsGroup) {
  // The recorder is put in place before the scene loads, so the sources made there play into it.
  engine::RecordingAudioBackend& recorder = RecordAudio();
  engine::LogCapture log;
  ASSERT_TRUE(LoadMainScene());
  Tick();
  ASSERT_NE(SoundManager::Instance, nullptr);
  SoundManager& sounds = *SoundManager::Instance;

  std::vector<std::string> wanted;
  for (UISfx::Type type : kUISounds) {
    sounds.Play(type);
    wanted.push_back(std::string("UI/") + Orvik::SoundFileStem(type));
  }
  for (GameSfx::Type type : kGameSounds) {
    sounds.Play(type);
    wanted.push_back(std::string("GameSfx/") + Orvik::SoundFileStem(type));
  }
  for (Collectible::Type type : kAnimals) {
    sounds.Play(type);
    wanted.push_back(std::string("CollectibleSfx/") + Orvik::SoundFileStem(type));
  }
  std::vector<std::string> heard;
  // Events of other kinds are skipped, such as the stop recorded when a source is reused while its
  // clip still runs; many sounds start here in one frame.
  for (const auto& event : recorder.events) {
    if (event.kind == engine::RecordingAudioBackend::Kind::Play) heard.push_back(event.group + "/" + event.clip);
  }
  // The whole lists are compared in order, so a missing, extra or misrouted sound fails, as does a
  // clip whose name is not its id's file stem.
  EXPECT_EQ(heard, wanted);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty())
      << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

// Short, audible, small clips in the format the game ships.
TEST_F(SoundContentTest, EverySoundFileIsAShortAudibleMonoClip) {
  const Orvik::SoundClips clips = Orvik::LoadSoundClips(ORVIK_DEFAULT_CONTENT_DIR);
  ASSERT_EQ(clips.uiSounds.size() + clips.gameSfxSounds.size() + clips.collectibleSounds.size(), 21u);
  std::vector<std::filesystem::path> files;
  for (const auto& sound : clips.uiSounds) files.push_back(sound.clip->path());
  for (const auto& sound : clips.gameSfxSounds) files.push_back(sound.clip->path());
  for (const auto& sound : clips.collectibleSounds) files.push_back(sound.clip->path());
  for (const auto& file : files) {
    engine::WavData data;
    std::string error;
    ASSERT_TRUE(engine::WavFile::Read(file, data, error)) << file << ": " << error;
    EXPECT_EQ(data.channels, 1) << file;
    EXPECT_TRUE(data.sampleRate == 22050 || data.sampleRate == 44100) << file;
    EXPECT_GT(data.length(), 0.03) << file;
    EXPECT_LT(data.length(), 2.0) << file;
    int peak = 0;
    // The peak is the largest distance from zero on either side. Widening to int first lets -32768
    // become 32768, which then fails the upper limit below.
    for (int16_t s : data.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // 32767 / 4 is 8191 in whole numbers, so the loudest sample must reach at least 8192.
    EXPECT_GT(peak, 32767 / 4) << file << " is nearly silent";
    EXPECT_LT(peak, 32767) << file << " clips";
  }
}

TEST_F(SoundContentTest, AContentFolderWithoutSoundsIsOneWarningAndNoSound) {
  engine::LogCapture log;
  const Orvik::SoundClips clips = Orvik::LoadSoundClips("/nonexistent-content");
  EXPECT_TRUE(clips.uiSounds.empty() && clips.gameSfxSounds.empty() && clips.collectibleSounds.empty());
  // One line in total and one warning together mean that nothing else was logged, neither an error
  // nor a further line for each missing clip.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
