/*
 * Follows the character manager through a battle's life: warming the pools, setting up the player
 * and opponents, and cleaning up so the next battle can reuse the objects. Progress and the first
 * installed version decide the starting levels, so tests set these before loading. Tests that
 * count scene objects tick first, so that destroyed objects are gone from the count. Loops over
 * cases drop the scene after each case to start the next one fresh.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/world/Island.h"
#include "game/core/Config.h"
#include "tests/game/battle/characters/CharacterTestScene.h"

namespace {

using engine::Vector3;
using Orvik::Config;

class CharacterManagerTest : public OrvikTest::CharacterTestScene {
 protected:
  // Players who first installed a version above 1000 get the head-start rules.
  static void UseHeadStartRules(bool apply) { Config::initialVersionNum = apply ? 1001 : 1000; }

  // Battle level and character level are separate numbers: each upgrade raises the character level
  // by one and, in the head-start cases, the battle level by two. Both lists follow the order of
  // the manager's opponents.
  std::vector<int> OpponentBattleLevels() const {
    std::vector<int> levels;
    for (const auto& opponent : manager->opponents) levels.push_back(opponent->battleLevel());
    return levels;
  }
  std::vector<int> OpponentLevels() const {
    std::vector<int> levels;
    for (const auto& opponent : manager->opponents) levels.push_back(opponent->level());
    return levels;
  }
};

// Five characters fight, so a level's pool needs five models, one for each. The models wait
// inactive until a battle takes them.
TEST_F(CharacterManagerTest, TheWarmUpFillsThePoolsForTheLevelsABattleCanNeed) {
  SetProgress(/*playerStartLevel=*/1, /*gameLevel=*/1);
  LoadBattle([&] { islands = AddRing(6); });
  Warm();
  EXPECT_TRUE(manager->didPreheat());
  EXPECT_EQ(manager->opponentPool.size(), 4u);
  EXPECT_EQ(manager->characterPiecePool.size(), 12u);
  // Levels 1 ... 1 + 5 upgrades; the player's slot skips its start level.
  ASSERT_EQ(manager->characterAssetPool.size(), 6u);
  for (const auto& [level, models] : manager->characterAssetPool) {
    EXPECT_EQ(models.size(), level == 1 ? 4u : 5u) << "level " << level;
    for (const auto& model : models) EXPECT_FALSE(model->activeSelf());
  }
  // The attack length is known for the highest warmed level as well, so it need not be looked up
  // during a battle.
  EXPECT_FLOAT_EQ(manager->GetAttackAnimDuration(6), AttackLength(6));
  for (int type = 1; type <= 4; ++type) {
    EXPECT_EQ(fx->fxPool[static_cast<Orvik::BattleFX>(type)].size(), 2u);
  }
  EXPECT_EQ(manager->GetAssetScale(3), Vector3(ModelScale(3)));
}

TEST_F(CharacterManagerTest, ABattleSetUpPlacesThePlayerAndNamesAndRanksTheOpponents) {
  StartBattle();
  ASSERT_EQ(manager->opponents.size(), 4u);
  Orvik::Island* home = player->currentIsland();
  ASSERT_NE(home, nullptr);
  EXPECT_NEAR(player->transform()->position().x, home->spawnPoint->position().x, 1e-4f);
  EXPECT_NEAR(player->transform()->position().z, home->spawnPoint->position().z, 1e-4f);
  EXPECT_TRUE(player->joystickTutorial->activeSelf());
  EXPECT_EQ(player->rank.side, Side::Player);
  EXPECT_EQ(player->rank.value, 1);
  EXPECT_EQ(manager->ranks.front(), &player->rank);

  // Opponent counts from zero while names and indexes count from one. The player holds rank 1, so
  // the third opponent starts at rank 4.
  Orvik::Opponent* third = Opponent(2);
  EXPECT_EQ(third->name(), "Opponent #3");
  EXPECT_EQ(third->index, 3);
  EXPECT_EQ(third->rank.value, 4);
  EXPECT_EQ(third->rank.characterIndex, 3);
  EXPECT_EQ(third->rank.side, Side::Opponent);
  EXPECT_EQ(manager->ranks.at(3), &third->rank);
  EXPECT_EQ(third->side, Side::Opponent);
  EXPECT_EQ(third->transform()->parent(), manager->transform());
  EXPECT_EQ(third->state(), State::Run) << "it has its first target";
  ASSERT_NE(third->currentIsland(), nullptr);
  EXPECT_NE(third->currentIsland(), home);
  EXPECT_NEAR(third->transform()->position().x, third->currentIsland()->spawnPoint->position().x, 1e-4f);
  // Only the body faces the other way; the root keeps its own rotation, so anything attached to
  // the root is not turned with it.
  EXPECT_NEAR(third->body->forward().z, -1.0f, 1e-4f) << "the body turned about the vertical axis";
  EXPECT_NEAR(third->transform()->forward().z, 1.0f, 1e-4f) << "the root not turned";
}

// Without the head-start rules all opponents start at the game level and nobody is ahead. With
// them, the side that is behind in level starts with upgrades already taken.
TEST_F(CharacterManagerTest, TheHeadStartTableSetsTheOpponentsLevels) {
  struct Case {
    const char* what;
    bool headStart;
    int playerStartLevel;
    int gameLevel;
    int playerBattleLevel;
    std::vector<int> battleLevels;
    std::vector<int> levels;
  };
  // Two behind, with start level 2 and game level 4: the opponents take 0, 0, 1 and 2 upgrades
  // from level 2, giving levels 2, 2, 3, 4 and battle levels 1, 1, 3, 5. Four behind reaches three
  // upgrades at most. When the player is ahead, the opponents stay at the game level and the
  // player's battle level rises by two per upgrade.
  const std::vector<Case> cases = {
      {"returning player", false, 2, 4, 1, {1, 1, 1, 1}, {4, 4, 4, 4}},
      {"one behind", true, 3, 4, 1, {1, 1, 3, 3}, {3, 3, 4, 4}},
      {"two behind", true, 2, 4, 1, {1, 1, 3, 5}, {2, 2, 3, 4}},
      {"four behind", true, 1, 5, 1, {1, 3, 5, 7}, {1, 2, 3, 4}},
      {"one ahead", true, 2, 1, 3, {1, 1, 1, 1}, {1, 1, 1, 1}},
      {"three ahead: at most two upgrades", true, 4, 1, 5, {1, 1, 1, 1}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseHeadStartRules(c.headStart);
    SetProgress(c.playerStartLevel, c.gameLevel);
    StartBattle();
    EXPECT_EQ(player->battleLevel(), c.playerBattleLevel);
    EXPECT_EQ(player->level(), c.playerStartLevel);
    EXPECT_EQ(OpponentBattleLevels(), c.battleLevels);
    EXPECT_EQ(OpponentLevels(), c.levels);
    scene.reset();
  }
}

// Upgrades come at battle levels 3, 5, 7, 9 and 11. A head start removes the ones it has already
// given, so the same upgrade is not granted twice: the player with two starts with 7 as the next,
// and an opponent without any keeps the whole list.
TEST_F(CharacterManagerTest, HeadStartsCountTheUpgradesAlreadyTaken) {
  UseHeadStartRules(true);
  SetProgress(3, 1);
  StartBattle();
  EXPECT_EQ(player->assetUpgradeLevels, (std::vector<int>{7, 9, 11}));
  scene.reset();

  SetProgress(2, 4);
  StartBattle();
  EXPECT_EQ(Opponent(0)->assetUpgradeLevels, (std::vector<int>{3, 5, 7, 9, 11}));
  EXPECT_EQ(Opponent(2)->assetUpgradeLevels, (std::vector<int>{5, 7, 9, 11}));
  EXPECT_EQ(Opponent(3)->assetUpgradeLevels, (std::vector<int>{7, 9, 11}));
}

TEST_F(CharacterManagerTest, OpponentsAreSlowerInTheFirstGameLevelsUntilArenaBattlesWearItOff) {
  struct Case {
    bool headStart;
    int gameLevel;
    int arenaBattles;
    float factor;
  };
  // Each arena battle takes 0.05 off the speed, up to a limit set by the game level: 0.15 at level
  // 1, 0.1 at level 2, 0.05 at level 3 and nothing from level 4. At level 2, two battles and six
  // battles therefore both give 0.9.
  const std::vector<Case> cases = {
      {true, 2, 0, 1.0f},  {true, 2, 1, 0.95f}, {true, 2, 2, 0.9f}, {true, 2, 6, 0.9f},
      {true, 1, 9, 0.85f}, {true, 3, 9, 0.95f}, {true, 4, 9, 1.0f}, {false, 1, 9, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "game level " << c.gameLevel << ", arena battles " << c.arenaBattles);
    UseHeadStartRules(c.headStart);
    // Start level and game level are equal, so no head-start upgrades mix into the result.
    SetProgress(c.gameLevel, c.gameLevel, c.arenaBattles);
    StartBattle();
    for (const auto& opponent : manager->opponents) EXPECT_FLOAT_EQ(opponent->speedMultiplier(), c.factor);
    scene.reset();
  }
}

TEST_F(CharacterManagerTest, AGameLevelPastTheLastModelIsUsedAsTheHighestCharacterLevel) {
  for (const bool headStart : {false, true}) {
    SCOPED_TRACE(headStart);
    UseHeadStartRules(headStart);
    // With the head-start rules the player starts at the highest level, because a player further
    // behind would make the opponents start lower than the level under test.
    SetProgress(headStart ? kModelCount : 1, kModelCount + 7);
    engine::LogCapture log;
    StartBattle();
    // The message is evaluated only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
    ASSERT_TRUE(manager->characterAssetPool.contains(kModelCount));
    EXPECT_FALSE(manager->characterAssetPool.contains(kModelCount + 1));
    for (const auto& opponent : manager->opponents) {
      EXPECT_EQ(opponent->level(), kModelCount);
      EXPECT_NE(opponent->asset.get(), nullptr);
      EXPECT_NE(opponent->capsuleCollider, nullptr);
    }
    scene.reset();
  }
}

TEST_F(CharacterManagerTest, EveryOpponentShowsItsPowerAfterTheSetUp) {
  // The player starts ahead at battle level 5; the opponents at battle level 1.
  UseHeadStartRules(true);
  SetProgress(3, 1);
  StartBattle();
  ASSERT_EQ(player->battleLevel(), 5);
  for (const auto& opponent : manager->opponents) {
    EXPECT_EQ(opponent->power(), Power::Lower);
    EXPECT_TRUE(opponent->powerRing->gameObject()->activeSelf());
    // The sign of the arc speed tells the direction: negative for an opponent weaker than the
    // player, positive for a stronger one.
    EXPECT_FLOAT_EQ(opponent->powerRing->shape.arcSpeed, -1.5f);
    EXPECT_EQ(opponent->powerRing->colorOverLifetime.color.Evaluate(0.0f), engine::Color(0, 1, 0, 1));
  }
  // A level-up of one opponent past the player turns its ring the other way.
  Orvik::Opponent* opponent = Opponent(1);
  opponent->battleLevel(6);
  EXPECT_EQ(opponent->power(), Power::Higher);
  EXPECT_FLOAT_EQ(opponent->powerRing->shape.arcSpeed, 1.5f);
  // The player's own level-up has to refresh the opponents too. At 6 against 6 neither is
  // stronger, so the ring is hidden.
  player->battleLevel(6);
  EXPECT_EQ(opponent->power(), Power::None);
  EXPECT_FALSE(opponent->powerRing->gameObject()->activeSelf());
}

TEST_F(CharacterManagerTest, AfterTheFirstBattleSetUpAndCleanUpCreateNoSceneObject) {
  StartBattle();
  manager->PostBattleCleanUp();
  Tick();
  // Counted after one complete battle, because the first one may create objects that later battles
  // take from the pools.
  const int settled = SceneObjectCount();
  for (int cycle = 0; cycle < 3; ++cycle) {
    manager->PrepareForBattle();
    // Each cycle goes through the steps that could leak: a changed model, a character piece and an
    // elimination before the cleanup.
    player->DidCollectPoint(35);  // a model switch during the battle
    manager->CreateCharacterPiece(Vector3(0.0f, 30.0f, 0.0f), 30);
    Opponent(0)->DidGetEliminated();
    Tick();
    manager->PostBattleCleanUp();
    Tick();
    EXPECT_EQ(SceneObjectCount(), settled) << "cycle " << cycle;
  }
  EXPECT_TRUE(manager->opponents.empty());
  // The opponents return to their pool and are not destroyed, and the player gives back its model.
  EXPECT_EQ(manager->opponentPool.size(), 4u);
  EXPECT_TRUE(manager->characterPieces.empty());
  EXPECT_EQ(player->level(), 0);
  EXPECT_EQ(player->asset.get(), nullptr);
  EXPECT_EQ(player->battleCollectedPoint(), 0);
}

TEST_F(CharacterManagerTest, HeatingALevelThatHasAPoolListCreatesNothing) {
  LoadBattle();
  Warm();
  const int before = SceneObjectCount();
  manager->HeatCharacterAsset(1);
  EXPECT_EQ(SceneObjectCount(), before);

  manager->PoolCharacterAsset(8, nullptr);  // an empty list
  // What decides is that a list exists for the level, not how many models it holds; an empty list
  // is left empty.
  manager->HeatCharacterAsset(8);
  EXPECT_EQ(SceneObjectCount(), before);

  // Level 7 has no list yet, so this is the call that does create models, one for each of the five
  // characters.
  manager->HeatCharacterAsset(7);
  EXPECT_EQ(manager->characterAssetPool[7].size(), 5u);
  EXPECT_EQ(SceneObjectCount(), before + 5);
}

// With levels 3 and 2 the candidates are 2 and 1, and the smaller one is dropped. Level 2 stays
// because it is still needed as a starting level.
TEST_F(CharacterManagerTest, CoolingDropsTheLevelBelowBothLevels) {
  SetProgress(3, 2);
  LoadBattle();
  Warm();
  ASSERT_TRUE(manager->characterAssetPool.contains(2));
  // The warm-up has no models below level 2, so they are added here to give the cooling something
  // to remove.
  manager->HeatCharacterAsset(1);
  const int before = SceneObjectCount();
  manager->CoolCharacterAssets();  // the smaller of 3 - 1 and 2 - 1
  Tick();
  EXPECT_FALSE(manager->characterAssetPool.contains(1));
  // The prefab is unloaded along with its five models, so a later request has to load it again.
  EXPECT_FALSE(manager->characterLoader->DidLoadCharacter(1));
  EXPECT_EQ(SceneObjectCount(), before - 5);
  EXPECT_TRUE(manager->characterAssetPool.contains(2));
}

// Only the models go. The opponents still start at level 1 here, so the next set-up has to create
// new ones in place of those destroyed.
TEST_F(CharacterManagerTest, CleanUpDestroysTheModelsOfTheLevelBelowTheStartLevel) {
  SetProgress(2, 1);
  StartBattle();
  ASSERT_FALSE(manager->characterAssetPool[1].empty());
  manager->PostBattleCleanUp();
  EXPECT_TRUE(manager->characterAssetPool[1].empty());
  EXPECT_FALSE(manager->characterAssetPool[2].empty());
  // Later requests for that level make fresh models.
  manager->PrepareForBattle();
  EXPECT_EQ(Opponent(0)->level(), 1);
  EXPECT_NE(Opponent(0)->asset.get(), nullptr);
}

// An effect for an opponent is shown only while the opponent is marked as on screen, which it is
// not right after the set-up.
TEST_F(CharacterManagerTest, AnOpponentOffScreenShowsNoEffect) {
  StartBattle();
  Orvik::Opponent* opponent = Opponent(0);
  manager->ShowFX(opponent, Orvik::BattleFX::CollectPoint, Vector3(0.0f));
  EXPECT_EQ(ActiveFx(Orvik::BattleFX::CollectPoint), 0);
  opponent->inScreen = true;
  manager->ShowFX(opponent, Orvik::BattleFX::CollectPoint, Vector3(0.0f));
  EXPECT_EQ(ActiveFx(Orvik::BattleFX::CollectPoint), 1);
}

}  // namespace
