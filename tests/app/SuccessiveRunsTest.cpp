#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/BattleSession.h"
#include "content/scene/MainScene.h"
#include "content/scene/SettingsAssets.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/GameStatics.h"
#include "game/services/Utilities.h"

namespace {

constexpr uint32_t kSeed = 11;

// The player identity made at start-up reads the wall clock and pads it with
// draws from the game's generator, so both runs read one fixed time.
int64_t FixedWallClock() { return 1735689600000LL; }

// What a few seconds of a battle leave behind, compared exactly.
struct RunOutcome {
  std::string error;
  int animalsLeft = 0;
  std::vector<float> characterCoordinates;  // x, y, z of the player, then each opponent
  std::vector<int> characterPoints;
  engine::Random::State random{};
};

void Note(RunOutcome& outcome, const Orvik::Character& character) {
  const engine::Vector3 at = character.transform()->position();
  outcome.characterCoordinates.insert(outcome.characterCoordinates.end(), {at.x, at.y, at.z});
  outcome.characterPoints.push_back(character.rank.collectedPoints());
}

// A game as the simulator and the benchmarks make one: the statics reset,
// the clock fixed, the game's generator seeded, the main scene built, warmed
// up and a battle played for `playFrames`; then everything torn down again.
RunOutcome PlayShortBattle(int playFrames) {
  RunOutcome outcome;
  Orvik::ResetGameStatics();
  Orvik::Utilities::wallClockMilliseconds = &FixedWallClock;
  engine::Random::InitState(kSeed);
  Orvik::MainScene::Result created = Orvik::MainScene::Create(Orvik::SettingsAssets::ContentDir());
  if (!created.scene) {
    outcome.error = "the main scene did not build: " + created.error;
  } else {
    created.scene->Load();
    OrvikAutopilot::Autopilot autopilot(OrvikAutopilot::Autopilot::defaultSkill, kSeed);
    OrvikAutopilot::BattleSession session(*created.scene, autopilot);
    if (!session.FinishWarmUp(600)) {
      outcome.error = "the warm-up did not finish";
    } else if (session.BuyCards(); !session.StartBattle(600)) {
      outcome.error = "the battle did not start";
    } else {
      session.Tick(playFrames);
      const Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
      outcome.animalsLeft = Orvik::CollectibleManager::Instance->remainingCount();
      Note(outcome, *characters->player);
      for (const engine::Ref<Orvik::Opponent>& opponent : characters->opponents) {
        if (opponent) Note(outcome, *opponent);
      }
      outcome.random = engine::Random::state();
    }
  }
  created.scene.reset();
  Orvik::ResetGameStatics();
  return outcome;
}

// Scenes built one after another in one process (the benchmarks' cases, a
// test suite) must not see what the previous one left: physics world,
// contact order, pools, instance ids or generators.
TEST(SuccessiveRunsTest, TwoRunsInOneProcessPlayTheSameBattle) {
  constexpr int kPlayFrames = 5 * 60;
  const RunOutcome first = PlayShortBattle(kPlayFrames);
  ASSERT_EQ(first.error, "");
  const RunOutcome second = PlayShortBattle(kPlayFrames);
  ASSERT_EQ(second.error, "");

  EXPECT_EQ(first.animalsLeft, second.animalsLeft);
  EXPECT_EQ(first.characterPoints, second.characterPoints);
  EXPECT_EQ(first.characterCoordinates, second.characterCoordinates);
  EXPECT_EQ(0, std::memcmp(first.random.s, second.random.s, sizeof first.random.s)) << "the game drew different numbers";
}

}  // namespace
