/*
 * Tests the sound manager's rules on a small hand-made library: source reuse, the limit on repeats
 * in battle, missing clips, the switches and delays. The fixture builds a scene whose manager has
 * three groups, each with its own object and mixer group, and runs one frame so that the sources
 * exist before a test plays anything. Tests then call Play and read the result from the recorder's
 * event list, where a stop counts as an event beside the plays. Whether a battle is running
 * changes what is heard, so tests that need one call StartBattle first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/CharacterSettings.h"
#include "game/core/Config.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"
#include "game/services/SoundManager.h"
#include "tests/game/GameTestScene.h"

namespace {

using engine::RecordingAudioBackend;
using Kind = RecordingAudioBackend::Kind;
using Orvik::Collectible;
using Orvik::Config;
using Orvik::GameSfx;
using Orvik::SoundManager;
using Orvik::UISfx;

// A one-second clip, so a sound is still playing a few frames later.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
  // 22050 samples at 22050 a second make the one second.
  return std::make_shared<engine::AudioClip>(name, 22050, 1, 22050);
}

// A sound manager with a few clips in each group, filled by the first frame,
// both sound switches on and a Gamification to start battles with.
class SoundManagerTest : public OrvikTest::GameTestScene {
 protected:
  void SetUp() override { Build(); }

  // A fresh scene and recorder.
  void Build() {
    // Taken anew on each build, because a test may call Build several times and must read the
    // current recorder.
    recorder = &RecordAudio();
    // Both switches are set on each build, since they are reached statically and a test may leave
    // them off, as the last row of the switch test does.
    Config::isUISfxOn(true);
    Config::isGameSfxOn(true);
    Orvik::CharacterSettings table;
    table.maxBattleLevel = 3;
    // One target for each step between levels, so three levels need two entries.
    table.targetPoints = {10, 20};
    table.metas = {{"Pup"}};
    settings.characterSettings = {table, table};
    LoadScene([this](engine::Scene&) {
      gamification = engine::GameObject::Create("Gamification")->AddComponent<Orvik::Gamification>();
      // The scene keeps a pointer into the fixture, so the settings must outlive the scene's use
      // of them.
      gamification->gameSettings = &settings;
      engine::GameObject* object = engine::GameObject::Create("SoundManager");
      sounds = object->AddComponent<SoundManager>();
      // The mixer has to exist before the Group calls, which add their mixer groups to it.
      sounds->audioMixer = std::make_shared<engine::AudioMixer>("Mixer");
      Group(sounds->uiGroup, "UI");
      Group(sounds->gameSfxGroup, "GameSfx");
      Group(sounds->collectibleSfxGroup, "CollectibleSfx");
      // ButtonTap is listed twice on purpose, to show which entry wins. GoldPurchase, SubLevelUp
      // and Cow are left out of the three lists, and the missing-clip test relies on that.
      sounds->uiSounds = {{UISfx::Type::ButtonTap, Clip("Tap")},
                          {UISfx::Type::ButtonTap, Clip("SecondTap")},
                          {UISfx::Type::TimerTick, Clip("Tick")}};
      sounds->gameSfxSounds = {
          {GameSfx::Type::WinBattle, Clip("Win")},         {GameSfx::Type::LoseBattle, Clip("Lose")},
          {GameSfx::Type::SurviveBattle, Clip("Survive")}, {GameSfx::Type::Collect, Clip("Collect")},
          {GameSfx::Type::CollectPiece, Clip("Piece")},    {GameSfx::Type::Elimination, Clip("Poof")}};
      sounds->collectibleSounds = {{Collectible::Type::Duck, Clip("Quack")}};
    });
    Tick();
  }

  // Needs the sound manager and its mixer already set: the group's object becomes a child of the
  // manager, and the mixer group's name is what recorded events carry.
  void Group(Orvik::SoundGroup& group, const std::string& name) {
    group.groupObject = engine::GameObject::Create(name + "Sounds", sounds->transform());
    group.mixerGroup = sounds->audioMixer->AddGroup(name);
  }

  void StartBattle() { gamification->battleStartTime = static_cast<float>(engine::Time::time()); }

  // Copies only the play events, so indices into the result count sounds started and skip any
  // stops between them.
  std::vector<RecordingAudioBackend::Event> Plays() const {
    std::vector<RecordingAudioBackend::Event> plays;
    for (const auto& event : recorder->events) {
      if (event.kind == Kind::Play) plays.push_back(event);
    }
    return plays;
  }

  RecordingAudioBackend* recorder = nullptr;
  Orvik::GameSettings settings;
  Orvik::Gamification* gamification = nullptr;
  SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, EachGroupGetsFiveSourcesIntoItsMixerGroupAndTheFirstEntryOfAnIdWins) {
  for (Orvik::SoundGroup* group : {&sounds->uiGroup, &sounds->gameSfxGroup, &sounds->collectibleSfxGroup}) {
    ASSERT_EQ(group->audioSources.size(), 5u);
    EXPECT_EQ(group->groupObject->GetComponents<engine::AudioSource>().size(), 5u);
    for (const auto& source : group->audioSources) EXPECT_EQ(source->outputAudioMixerGroup, group->mixerGroup);
  }
  sounds->Play(UISfx::Type::ButtonTap);
  sounds->Play(GameSfx::Type::Collect);
  sounds->Play(Collectible::Type::Duck);
  // SecondTap must not appear: the first ButtonTap entry, Tap, is the one played.
  const auto plays = Plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "Tap");
  EXPECT_EQ(plays[0].group, "UI");
  EXPECT_EQ(plays[1].clip, "Collect");
  EXPECT_EQ(plays[1].group, "GameSfx");
  EXPECT_EQ(plays[2].clip, "Quack");
  EXPECT_EQ(plays[2].group, "CollectibleSfx");
}

TEST_F(SoundManagerTest, InABattleARepeatWithinEightFramesIsDropped) {
  struct Case {
    bool inBattle;
    int framesApart;
    int heard;
  };
  // The last number counts only the two Collect calls. At 7 frames apart in battle the second is
  // dropped, leaving 1; at 8 it is heard, giving 2. Zero frames means both calls fall in the same
  // frame.
  const Case cases[] = {{true, 7, 1}, {true, 8, 2}, {true, 0, 1}, {false, 7, 2}, {false, 0, 2}};
  for (const Case& c : cases) {
    // A fresh manager and recorder for each row, so play times noted in one case cannot hold back
    // sounds in the next.
    Build();
    if (c.inBattle) StartBattle();
    sounds->Play(GameSfx::Type::Collect);
    Tick(c.framesApart);
    sounds->Play(GameSfx::Type::Collect);
    sounds->Play(GameSfx::Type::CollectPiece);  // another clip is never held back
    // The extra one is CollectPiece, so the row with 7 frames in battle expects 2 plays and the
    // row with 8 expects 3.
    EXPECT_EQ(static_cast<int>(Plays().size()), c.heard + 1)
        << (c.inBattle ? "in" : "out of") << " a battle, " << c.framesApart << " frames apart";
  }
}

TEST_F(SoundManagerTest, OutsideABattleNoFrameIsNotedForTheNextBattle) {
  sounds->Play(GameSfx::Type::Collect);
  EXPECT_TRUE(sounds->gameSfxGroup.cliopPlayTimes.empty());
  StartBattle();
  // Only one frame lies between the two plays, well inside the limit of eight. The second is heard
  // only because the first, played before the battle, left no entry.
  Tick();
  sounds->Play(GameSfx::Type::Collect);
  EXPECT_EQ(Plays().size(), 2u);
}

TEST_F(SoundManagerTest, ASixthQuickSoundCutsTheOldest) {
  const GameSfx::Type six[] = {GameSfx::Type::WinBattle, GameSfx::Type::LoseBattle,   GameSfx::Type::SurviveBattle,
                               GameSfx::Type::Collect,   GameSfx::Type::CollectPiece, GameSfx::Type::Elimination};
  for (GameSfx::Type type : six) sounds->Play(type);

  const auto plays = Plays();
  ASSERT_EQ(plays.size(), 6u);
  EXPECT_EQ(plays[5].clip, "Poof");
  EXPECT_EQ(plays[5].source, plays[0].source) << "the first source starts again";
  // Five plays fill events 0 to 4, then event 5 stops Win and event 6 plays Poof on the same
  // source.
  ASSERT_EQ(recorder->events.size(), 7u);
  EXPECT_EQ(recorder->events[5].kind, Kind::Stop);
  EXPECT_EQ(recorder->events[5].clip, "Win");
  std::vector<std::string> stillPlaying;
  for (const auto& source : sounds->gameSfxGroup.audioSources) {
    if (source->isPlaying()) stillPlaying.push_back(source->clip->name());
  }
  // Poof comes last although it took over the first source used: the source list reads from the
  // oldest sound to the newest here.
  EXPECT_EQ(stillPlaying, (std::vector<std::string>{"Lose", "Survive", "Collect", "Piece", "Poof"}));

  // Once the clips have ended the next source is reused without a stop.
  TickSeconds(1.5);
  // 1.5 seconds outlast the one-second clips, so all sources are idle. The turn still passes on in
  // order, to the source that had played Lose.
  sounds->Play(GameSfx::Type::Collect);
  EXPECT_EQ(recorder->events.back().kind, Kind::Play);
  EXPECT_EQ(recorder->events.back().source, plays[1].source);
  // The event just before is the play of Poof, which shows that neither the clips' natural end nor
  // the reuse recorded a stop.
  EXPECT_EQ(recorder->events[recorder->events.size() - 2].kind, Kind::Play);
}

TEST_F(SoundManagerTest, AnIdWithoutAClipLogsItsErrorLineAndPlaysNothing) {
  engine::LogCapture log;
  sounds->Play(UISfx::Type::GoldPurchase);
  sounds->Play(GameSfx::Type::SubLevelUp);
  sounds->Play(Collectible::Type::Cow);
  // The errors come in the order of the calls, each ending in the number of the id asked for.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Sound not found in the library with index: 102",
                                      "Sound not found in the library with index: 206",
                                      "Sound not found in the library with index: 5"}));
  EXPECT_TRUE(recorder->events.empty());
}

// The game switch governs both the GameSfx and the CollectibleSfx group; the UI switch governs
// only its own. No battle is started, so the same clips can repeat from row to row without frames
// between them.
TEST_F(SoundManagerTest, EachSwitchSilencesItsGroups) {
  struct Case {
    bool uiOn;
    bool gameOn;
    std::vector<std::string> heard;
  };
  const Case cases[] = {{true, true, {"Tap", "Collect", "Quack"}},
                        {false, true, {"Collect", "Quack"}},
                        {true, false, {"Tap"}},
                        {false, false, {}}};
  for (const Case& c : cases) {
    recorder->events.clear();
    Config::isUISfxOn(c.uiOn);
    Config::isGameSfxOn(c.gameOn);
    sounds->Play(UISfx::Type::ButtonTap);
    sounds->Play(GameSfx::Type::Collect);
    sounds->Play(Collectible::Type::Duck);
    EXPECT_EQ(recorder->PlayedClips(), c.heard) << "UI " << c.uiOn << ", game " << c.gameOn;
  }
}

TEST_F(SoundManagerTest, ADelayedSoundPlaysLaterAndItsSwitchIsTestedWhenAsked) {
  sounds->Play(UISfx::Type::ButtonTap, 0.5f);
  Config::isUISfxOn(false);  // too late: it was asked for while on
  TickSeconds(0.4);
  EXPECT_TRUE(recorder->events.empty());
  // 0.4 and 0.2 seconds make 0.6, past the delay of 0.5.
  TickSeconds(0.2);
  EXPECT_EQ(recorder->PlayedClips(), (std::vector<std::string>{"Tap"}));

  sounds->Play(GameSfx::Type::Collect, 0.5f);
  Config::isGameSfxOn(false);
  // Turning the switch back on before the delay ends does not bring this sound back, so WinBattle
  // is missing from the final list.
  sounds->Play(GameSfx::Type::WinBattle, 0.5f);  // asked for while off
  Config::isGameSfxOn(true);
  TickSeconds(0.6);
  EXPECT_EQ(recorder->PlayedClips(), (std::vector<std::string>{"Tap", "Collect"}));
}

}  // namespace
