/*
 * Plays sound through the real SDL mixer without needing a sound card, by choosing SDL's disk or
 * dummy driver in the environment before the device is opened. The fixture loads a scene so that a
 * current AudioSystem exists, and UseSdlAudio then installs the SDL backend in it. With the disk
 * driver the output is read back and searched for the known samples of Pattern(); with the dummy
 * driver the tests ask the backend about channels and pausing. The last tests cover the fallback
 * when no device opens and the strength of the vibration.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/sdl/SdlVibrator.h"
#include "tests/engine/audio/WavHeaderKinds.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using engine::testing::ScopedEnv;
using engine::testing::TempFolder;

constexpr int kRate = 22050;

// A tenth of a second of samples no silence or other sound looks like.
std::vector<int16_t> Pattern() {
  // 22050 / 10 gives 2205 samples. The values run 1000, 1037, 1074 and so on, and wrap after 9000:
  // sample 244 is 1000 + 9028 % 9000 = 1028. They stay within 1000 to 9999, far from the zeros of
  // silence and inside the 16-bit range even at full gain.
  std::vector<int16_t> samples(kRate / 10);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(1000 + (i * 37) % 9000);
  return samples;
}

// Writes Pattern() as a mono WAV file at kRate.
bool WritePattern(const std::filesystem::path& file, std::string& error) {
  WavData wav;
  wav.sampleRate = kRate;
  wav.channels = 1;
  wav.samples = Pattern();
  return WavFile::Write(file, wav, error);
}

// A new object whose source plays the clip over and over.
AudioSource* LoopingSpeaker(const std::shared_ptr<AudioClip>& clip) {
  // The clip lasts only a tenth of a second, so looping is what keeps the source, and its channel,
  // busy while a test looks at it.
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = clip;
  source->loop = true;
  source->Play();
  return source;
}

// Reads headerless 16-bit samples in the machine's own byte order. An odd last byte is dropped by
// the division.
std::vector<int16_t> ReadRaw(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
  return samples;
}

// Where `wanted` appears in `output`, each sample within `tolerance`.
bool Contains(const std::vector<int16_t>& output, const std::vector<int16_t>& wanted, int tolerance) {
  // The match may start anywhere, since the device also writes silence before and after the clip,
  // but it must then run without a gap. The subtraction is done in int, so it can't overflow.
  auto found = std::search(output.begin(), output.end(), wanted.begin(), wanted.end(),
                           [tolerance](int16_t a, int16_t b) { return std::abs(a - b) <= tolerance; });
  return found != output.end();
}

class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() {
    // Clears the engine's global state before the scene is built, so nothing carries over from an
    // earlier test.
    ResetEngineStatics();
    scene = std::make_unique<Scene>("sdl audio", [](Scene&) {});
    scene->Load();
  }
  ~SdlAudioTest() override { scene.reset(); }  // closes the device

  // Opens the SDL device and makes it the scene's World's backend.
  static AudioBackend& UseSdlAudio(const SdlAudioOptions& options = {}) {
    // There is a current system only once the scene is loaded, which the constructor has done.
    AudioSystem& audio = *AudioSystem::current();
    audio.SetBackend(OpenSdlAudio(options));
    return audio.backend();
  }

  // Waits (wall time: the disk driver plays in real time) until the source
  // has finished, at most ten seconds.
  static bool WaitUntilFinished(const AudioSource& source) {
    // The limit keeps a source that never finishes from hanging the run; the caller's ASSERT then
    // fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (source.isPlaying()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  std::unique_ptr<Scene> scene;
};

TEST_F(SdlAudioTest, AClipPlayedThroughTheMixerReachesTheDeviceAtItsGroupsGain) {
  TempFolder folder;
  const std::filesystem::path output = folder.path() / "out.raw";
  // Both variables must be set before the device is opened below. The disk driver writes what
  // would be heard to the named file.
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", output.c_str());

  std::string error;
  ASSERT_TRUE(WritePattern(folder.path() / "Pattern.wav", error)) << error;
  std::shared_ptr<AudioClip> clip = AudioClip::Load(folder.path() / "Pattern.wav");
  ASSERT_NE(clip, nullptr);

  LogCapture log;
  // The device runs at the clip's own rate and in mono, so nothing is resampled or mixed down and
  // an exact comparison is possible. The cast fails if the headless fallback was returned, which
  // would write no file.
  ASSERT_NE(dynamic_cast<SdlAudioBackend*>(&UseSdlAudio({kRate, 1, 512})), nullptr);
  EXPECT_TRUE(log.lines().empty());
  AudioMixer mixer("Mixer");
  std::shared_ptr<AudioMixerGroup> group = mixer.AddGroup("Effects");
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = clip;
  source->outputAudioMixerGroup = group;

  source->Play();
  ASSERT_TRUE(WaitUntilFinished(*source));
  // The gain changes only after the first play has finished, so the file holds the clip once at
  // full and once at half volume.
  group->volume(0.5f);
  source->Play();
  ASSERT_TRUE(WaitUntilFinished(*source));
  AudioSystem::current()->SetBackend(nullptr);  // closes the device, which flushes the file

  const std::vector<int16_t> samples = ReadRaw(output);
  EXPECT_TRUE(Contains(samples, Pattern(), 0)) << "the clip at full gain, sample for sample";
  std::vector<int16_t> half = Pattern();
  // Integer division drops the half: 1037 becomes 518. The tolerance of 1 allows the mixer to
  // round differently.
  for (int16_t& s : half) s = static_cast<int16_t>(s / 2);
  EXPECT_TRUE(Contains(samples, half, 1)) << "the clip at the group's half gain";
}

TEST_F(SdlAudioTest, EverySourceHasAChannelOfItsOwnAndAFreedChannelServesTheNext) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  // A cast to a reference throws if the backend is the headless one, which fails the test at once.
  auto& backend = dynamic_cast<SdlAudioBackend&>(UseSdlAudio({kRate, 1, 512}));
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(WritePattern(folder.path() / "Loop.wav", error)) << error;
  std::shared_ptr<AudioClip> clip = AudioClip::Load(folder.path() / "Loop.wav");

  // More sources than the mixer's first eight channels, all looping at once.
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 12; ++i) sources.push_back(LoopingSpeaker(clip));
  std::vector<int> channels;
  for (AudioSource* source : sources) {
    EXPECT_TRUE(source->isPlaying());
    channels.push_back(backend.ChannelOf(*source));
  }
  // Once sorted, equal channels stand side by side, and checking that the first is not negative
  // covers them all.
  std::sort(channels.begin(), channels.end());
  EXPECT_EQ(std::adjacent_find(channels.begin(), channels.end()), channels.end()) << "no two share a channel";
  EXPECT_GE(channels.front(), 0);

  const int freed = backend.ChannelOf(*sources[3]);
  // Disabling the source must give its channel back; -1 means that a source has none.
  sources[3]->enabled(false);
  EXPECT_EQ(backend.ChannelOf(*sources[3]), -1);
  auto* next = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  next->clip = clip;
  next->Play();
  // The other eleven sources still loop on their channels, so the new one is expected on the
  // channel just freed.
  EXPECT_EQ(backend.ChannelOf(*next), freed);
  EXPECT_TRUE(sources[4]->isPlaying()) << "the others play on";
}

// What the desktop program does when its window goes to the background.
TEST_F(SdlAudioTest, PausingHoldsEverySourceWhereItIsAndResumingLetsItGoOn) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  auto& backend = dynamic_cast<SdlAudioBackend&>(UseSdlAudio({kRate, 1, 512}));
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(WritePattern(folder.path() / "Hum.wav", error)) << error;
  std::shared_ptr<AudioClip> clip = AudioClip::Load(folder.path() / "Hum.wav");
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 2; ++i) sources.push_back(LoopingSpeaker(clip));
  // SDL_mixer marks a channel paused with the SDL tick count, which reads 0
  // in the first millisecond after the device opened.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  AudioSystem::current()->SetPaused(true);
  // Each source needs a channel first, because the paused state is asked of that channel.
  for (AudioSource* source : sources) {
    ASSERT_GE(backend.ChannelOf(*source), 0);
    EXPECT_TRUE(backend.IsPaused(*source));
    EXPECT_TRUE(source->isPlaying()) << "held, not stopped";
  }
  AudioSystem::current()->SetPaused(false);
  for (AudioSource* source : sources) EXPECT_FALSE(backend.IsPaused(*source));
}

// The reader's verdict on each header kind is the mixer's own: a clip that
// loads plays, and one the mixer would refuse at its first play is refused
// when it loads.
TEST_F(SdlAudioTest, TheWavReaderAcceptsExactlyTheHeaderKindsTheMixerPlays) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  ASSERT_NE(dynamic_cast<SdlAudioBackend*>(&UseSdlAudio({kRate, 2, 512})), nullptr);
  TempFolder folder;
  int index = 0;
  for (const testing::WavHeaderKind& kind : testing::WavHeaderKinds()) {
    // Kinds not marked this way are left out, as the reader isn't held to the mixer's verdict on
    // them.
    if (!kind.asTheMixer) continue;
    SCOPED_TRACE(kind.name);
    const std::filesystem::path file = folder / ("kind-" + std::to_string(index++) + ".wav");
    const std::vector<uint8_t> bytes = testing::WavOfKind(kind);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the mixer opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    // Handed to the mixer as it stands, past the reader.
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>(file.stem().string(), kRate, 2, 100, file);
    LogCapture log;
    source->loop = true;  // keeps playing while it is asked
    source->Play();
    // Both signs are required: a source that counts as playing while a warning was logged is taken
    // as refused.
    const bool mixerPlays = source->isPlaying() && log.Texts(LogLevel::Warning).empty();
    source->Stop();

    WavData read;
    std::string error;
    // The reader gets the same bytes that the mixer got from disk. Together with the next check
    // this makes reader, mixer and table agree on each kind.
    EXPECT_EQ(WavFile::Parse(bytes, read, error), mixerPlays) << "reader: " << error << "; mixer: "
                                                               << ::testing::PrintToString(log.Texts(LogLevel::Warning));
    EXPECT_EQ(mixerPlays, kind.accepted);
  }
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameGoesOnSilentlyAndSaysSoOnce) {
  // No driver has this name, so opening the device fails and the headless backend takes its place.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  LogCapture log;
  EXPECT_NE(dynamic_cast<HeadlessAudioBackend*>(&UseSdlAudio()), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);

  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  // The clip has no file behind it, only a length of one second, so it can't have finished by the
  // time it is asked.
  source->clip = std::make_shared<AudioClip>("Tap", kRate, 1, kRate);
  source->Play();
  EXPECT_TRUE(source->isPlaying()) << "the game's timing goes on as if it were heard";
  // Still the one warning from opening: playing without a device adds no further line.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SdlVibrator, TheGamesLightTapIsAGentleButFeltRumble) {
  // The strength is not a plain share of the range: 5 / 255 is about 0.02, while this expects
  // between 0.2 and 0.35. Out-of-range input is clamped, so 0 acts as 1 and 1000 as 255, and more
  // amplitude gives a stronger rumble.
  EXPECT_GT(SdlVibrator::RumbleStrength(5), 0.2f);
  EXPECT_LT(SdlVibrator::RumbleStrength(5), 0.35f);
  EXPECT_FLOAT_EQ(SdlVibrator::RumbleStrength(255), 1.0f);
  EXPECT_FLOAT_EQ(SdlVibrator::RumbleStrength(0), SdlVibrator::RumbleStrength(1)) << "clamped to 1..255";
  EXPECT_FLOAT_EQ(SdlVibrator::RumbleStrength(1000), 1.0f);
  EXPECT_LT(SdlVibrator::RumbleStrength(5), SdlVibrator::RumbleStrength(100));
}

}  // namespace
}  // namespace engine
