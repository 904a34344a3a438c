/*
 * Tests AudioSource against a backend that records plays instead of sounding them. The fixture
 * loads a scene around that backend and gives one source a half-second clip and a mixer group;
 * Tick then advances game time in steps of 1/60 second, which decides when a clip has ended. Group
 * volume limits are tested on their own, without a scene.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using Kind = RecordingAudioBackend::Kind;

class AudioSourceTest : public ::testing::Test {
 protected:
  // GameObject::Create is given no scene, so the statics are reset and the scene is loaded before
  // the speaker is made.
  AudioSourceTest() {
    ResetEngineStatics();
    WorldServices services;
    services.audio = recording;
    scene = std::make_unique<Scene>("audio test", [](Scene&) {}, services);
    scene->Load();
    group = mixer.AddGroup("Effects");
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = halfSecond;
    source->outputAudioMixerGroup = group;
  }
  // The clip, group and mixer are declared after the scene and would be destroyed before it;
  // resetting the scene here takes it down while they still exist.
  ~AudioSourceTest() override { scene.reset(); }

  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) scene->Tick(1.0 / 60.0);
  }

  // Handed to the scene's World.
  std::shared_ptr<RecordingAudioBackend> recording = std::make_shared<RecordingAudioBackend>();
  RecordingAudioBackend& recorder = *recording;
  std::unique_ptr<Scene> scene;
  AudioMixer mixer{"Mixer"};
  std::shared_ptr<AudioMixerGroup> group;
  // 11025 frames at 22050 Hz last half a second, or 30 ticks.
  std::shared_ptr<AudioClip> halfSecond = std::make_shared<AudioClip>("Half", 22050, 1, 11025);
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForItsClipsLengthOfGameTimeIntoItsGroup) {
  Tick(1);
  source->volume = 0.5f;
  group->volume(0.5f);
  source->Play();
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].kind, Kind::Play);
  EXPECT_EQ(recorder.events[0].clip, "Half");
  EXPECT_EQ(recorder.events[0].group, "Effects");
  // Source and group volume multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(recorder.events[0].gain, 0.25f);

  Tick(29);
  EXPECT_TRUE(source->isPlaying()) << "29 frames are less than half a second";
  Tick(1);
  EXPECT_FALSE(source->isPlaying()) << "the clip has ended";
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndPlayRestartsFromTheBeginning) {
  source->loop = true;
  source->Play();
  // Two seconds, four times the clip's length.
  Tick(120);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  source->loop = false;
  source->Play();
  Tick(20);
  source->Play();  // restarts: another half second from here
  // The two runs make 40 ticks, past the clip's 30, so it can still be playing only because the
  // second Play started it over.
  Tick(20);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DeactivationSilencesAndADisabledSourceRefusesToPlay) {
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->gameObject()->SetActive(true);
  EXPECT_FALSE(source->isPlaying()) << "it does not resume on its own";

  source->enabled(false);
  // Capturing starts after the source is disabled, so the one warning counted below comes from
  // Play.
  LogCapture log;
  source->Play();
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_EQ(recorder.PlayedClips().size(), 1u) << "only the play before";
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  source->clip = nullptr;
  source->Play();
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioMixerGroup, VolumeIsClampedAndNotANumberIsSilent) {
  AudioMixerGroup group("G");
  group.volume(2.0f);
  EXPECT_EQ(group.volume(), 1.0f);
  group.volume(-1.0f);
  EXPECT_EQ(group.volume(), 0.0f);
  // The volume is 0 from the step before; raising it first shows that the NaN itself brings it
  // back to 0.
  group.volume(0.5f);
  group.volume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(group.volume(), 0.0f);
}

}  // namespace
}  // namespace engine
