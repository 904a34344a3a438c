/*
 * Drives real game moments, such as level-ups, eating, eliminations, the timer and a button tap,
 * and checks the sound and haptic each one causes. A test first brings up a battle or the menu UI
 * with the content's clips wired in, then hands the moment to ExpectHeard, which looks only at
 * what was recorded while it ran. The recorder and the platform's vibrator are shared by the whole
 * test, so results are taken as differences from a count made just before, except in the silent
 * case at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/scene/SoundBuilder.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "game/battle/characters/Character.h"
#include "game/core/Config.h"
#include "game/services/SoundManager.h"
#include "tests/game/ui/flow/UiFlowTestScene.h"

namespace {

using engine::Vector3;
using Orvik::Character;
using Orvik::Config;

// The game's moments played through the content's own clips, heard on the
// recording backend: which clip, in which group, and whether a haptic came.
class SoundMomentsTest : public OrvikTest::UiFlowTestScene {
 protected:
  // The recorder and the three switches are set before any scene is loaded.
  SoundMomentsTest() {
    recorder = &RecordAudio();
    Config::isUISfxOn(true);
    Config::isGameSfxOn(true);
    Config::isHapticFeedbackEnabled(true);
  }

  // The battle of StartBattleUi, with the sound manager given the content's
  // clips before its first frame.
  void StartBattleWithSounds() {
    LoadBattle([&] {
      islands = AddRing(table.opponentCount + 2);
      BuildUi();
    });
    Finish();
    // Has to follow the loading, because it needs the manager's instance, and come before the
    // first frame, which sets up the sound groups.
    WireSounds();
    Warm();
    manager->PrepareForBattle();
    Config::playerMovementAllowed = true;
    Orvik::EventManager::Instance->SendEvent(Orvik::GameEventType::HideGameMenu);
    Tick();
  }

  void WireSounds() {
    ASSERT_NE(Orvik::SoundManager::Instance, nullptr);
    Orvik::WireSoundManager(*Orvik::SoundManager::Instance, Orvik::LoadSoundClips(ORVIK_DEFAULT_CONTENT_DIR));
  }

  // Gives the running total, so callers compare two readings. The cast is to a reference and
  // throws if the platform's vibrator is not the recording one.
  static std::size_t Vibrations() {
    return dynamic_cast<engine::RecordingVibrator&>(engine::Platform::vibrator()).calls.size();
  }

  // Runs `moment` and expects one of `wanted` ("group/clip") among the
  // sounds it started, and a haptic exactly when `haptic`.
  void ExpectHeard(const std::function<void()>& moment, const std::vector<std::string>& wanted, bool haptic) {
    // An index into the events rather than a cleared list, so sounds from the setup are passed
    // over and the earlier record is kept.
    const std::size_t eventsBefore = recorder->events.size();
    const std::size_t vibrationsBefore = Vibrations();
    moment();
    std::vector<std::string> heard;
    bool found = false;
    for (std::size_t i = eventsBefore; i < recorder->events.size(); ++i) {
      const auto& event = recorder->events[i];
      if (event.kind != engine::RecordingAudioBackend::Kind::Play) continue;
      heard.push_back(event.group + "/" + event.clip);
      // One match is enough and stays true; other sounds started by the same moment are allowed
      // and only listed if the check fails.
      for (const std::string& name : wanted) found = found || heard.back() == name;
    }
    EXPECT_TRUE(found) << "wanted " << ::testing::PrintToString(wanted) << "; heard "
                       << ::testing::PrintToString(heard);
    // The haptic count is exact: two vibrations for one moment fail just as none would.
    EXPECT_EQ(Vibrations() - vibrationsBefore, haptic ? 1u : 0u);
  }

  engine::RecordingAudioBackend* recorder = nullptr;
};

TEST_F(SoundMomentsTest, LevelUpsWithAndWithoutAModelStep) {
  StartBattleWithSounds();
  ExpectHeard([&] { player->DidCollectPoint(10); }, {"GameSfx/BattleLevelUp"}, false);
  // The same ten points as before must now sound SubLevelUp, so the order of these two calls
  // matters.
  ExpectHeard([&] { player->DidCollectPoint(10); }, {"GameSfx/SubLevelUp"}, false);
}

TEST_F(SoundMomentsTest, ThePlayerEatingAnAnimalOrAPiece) {
  StartBattleWithSounds();
  Orvik::Collectible* duck = AddAnimal(Vector3(0.0f, 5.0f, 0.0f), Orvik::Collectible::Type::Duck, nullptr);
  Tick();
  engine::Collider* duckCollider = duck->GetComponent<engine::Collider>();
  // The draw picks the animal's own call or the common one.
  ExpectHeard([&] { player->SendCollisionEnter(duckCollider); }, {"GameSfx/Collect", "CollectibleSfx/Duck"}, true);

  manager->CreateCharacterPiece(Vector3(0.0f, 30.0f, 0.0f), 12);
  engine::Collider* pieceCollider = manager->characterPieces.front()->GetComponent<engine::Collider>();
  ExpectHeard([&] { player->SendCollisionEnter(pieceCollider); }, {"GameSfx/CollectPiece"}, false);
}

TEST_F(SoundMomentsTest, EliminationsOfAnOpponentOnScreenAndOfThePlayer) {
  StartBattleWithSounds();
  Orvik::Opponent* victim = Opponent(0);
  // Level 3 against 2 makes the player the winner of this meeting; below, the hunter's 5 beats the
  // player.
  player->battleLevel(3);
  victim->battleLevel(2);
  victim->inScreen = true;
  ExpectHeard(
      [&] {
        Place(*victim, player->transform()->position() + Vector3(1.2f, 0.0f, 0.0f));
        // A failed assertion leaves only the lambda, so ExpectHeard still goes on to report what
        // was heard.
        ASSERT_TRUE(TickUntil([&] { return victim->state() == Character::State::Die; }, 5));
      },
      {"GameSfx/Elimination"}, false);

  Orvik::Opponent* hunter = Opponent(1);
  hunter->battleLevel(5);
  // The target is set directly, so the hunter does not have to find the player first.
  hunter->combatTarget(player);
  ExpectHeard(
      [&] {
        Place(*hunter, player->transform()->position() + Vector3(0.0f, 0.0f, 1.2f));
        ASSERT_TRUE(TickUntil([&] { return player->state() == Character::State::Die; }, 5));
      },
      {"GameSfx/LoseBattle"}, true);
}

TEST_F(SoundMomentsTest, TheBattleTimerShownAndItsLastSeconds) {
  StartBattleWithSounds();
  ExpectHeard([&] { timer->Show(11.0f); }, {"UI/TimeStart"}, false);
  // 11 seconds less 1.2 leaves about 9.8, by which time the ticking must have begun.
  ExpectHeard([&] { TickSeconds(1.2); }, {"UI/TimerTick"}, false);
}

TEST_F(SoundMomentsTest, TheTimerRunningOutWithThePlayerFirstIsAWin) {
  StartBattleWithSounds();
  timer->Show(1.0f);
  // The wait is longer than the one second shown, so the timer runs out inside the moment and the
  // result sound is caught.
  ExpectHeard([&] { TickSeconds(1.3); }, {"GameSfx/WinBattle"}, false);
}

TEST_F(SoundMomentsTest, TheTimerRunningOutWithThePlayerSecondIsASurvival) {
  StartBattleWithSounds();
  // An opponent ahead on points, ranked first.
  Opponent(0)->DidCollectPoint(5);
  // The ranks are written to agree with the points: the opponent leads in both.
  Opponent(0)->rank.value = 1;
  player->rank.value = 2;
  timer->Show(1.0f);
  ExpectHeard([&] { TickSeconds(1.3); }, {"GameSfx/SurviveBattle"}, false);
}

TEST_F(SoundMomentsTest, AButtonTapIsATapSoundAndAHaptic) {
  LoadUi();
  // This test starts no battle, so the clips are wired here, again before the first Tick.
  WireSounds();
  Tick();
  ExpectHeard([&] { TapOn(settingsBtn); }, {"UI/ButtonTap"}, true);
}

TEST_F(SoundMomentsTest, WithEverySwitchOffAMomentIsSilentAndStill) {
  StartBattleWithSounds();
  Config::isGameSfxOn(false);
  Config::isHapticFeedbackEnabled(false);
  manager->CreateCharacterPiece(Vector3(0.0f, 30.0f, 0.0f), 12);
  Orvik::Collectible* duck = AddAnimal(Vector3(0.0f, 5.0f, 0.0f), Orvik::Collectible::Type::Duck, nullptr);
  Tick();
  // Counted after the setup, so sounds from starting the battle do not matter here.
  const std::size_t eventsBefore = recorder->events.size();
  player->SendCollisionEnter(duck->GetComponent<engine::Collider>());
  player->DidCollectPoint(10);
  EXPECT_EQ(recorder->events.size(), eventsBefore);
  // This is the total, not a difference, so the setup must not have vibrated either.
  EXPECT_EQ(Vibrations(), 0u);
}

}  // namespace
