#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/BattleResult.h"
#include "game/core/CharacterSettings.h"
#include "game/core/Config.h"
#include "game/core/EventManager.h"
#include "game/core/Gamification.h"
#include "game/ui/BattleTimer.h"
#include "game/ui/Fader.h"
#include "game/ui/PopUpType.h"
#include "game/ui/PowerBarManager.h"
#include "game/ui/UIController.h"
#include "tests/game/GameTestScene.h"

namespace {

using engine::Vector3;
using Orvik::BattleResult;
using Orvik::Config;
using Orvik::GameEventType;
using Orvik::PopUpType;
using State = Orvik::Character::State;

// Whole battles of the game's own scene, from the fade into the battle to
// the end screen (and, where it matters, the clean-up and the menu after it),
// ended in each of the three ways.
class BattleEndingsTest : public OrvikTest::GameTestScene {
 protected:
  void SetUp() override {
    engine::Random::InitState(21);
    ASSERT_TRUE(LoadMainScene());
    Tick();
    manager = Orvik::CharacterManager::Instance;
    ASSERT_NE(manager, nullptr);
    player = manager->player;
    ASSERT_NE(player, nullptr);
    ASSERT_NE(manager->powerBarManager, nullptr);
    controller = manager->powerBarManager->uiController;
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(TickUntil([] { return Orvik::CharacterManager::Instance->didPreheat(); }, 600));

    controller->fader->FadeWithEvents(GameEventType::PrepareForBattle, GameEventType::None);
    ASSERT_TRUE(TickUntil(
        [&] { return CountEvents(GameEventType::PrepareForBattle) > 0 && !controller->fader->gameObject()->activeSelf(); },
        600));
    ASSERT_FALSE(manager->opponents.empty());
    // A tap on the joystick starts the battle clock; the player then stands.
    const engine::Vector2 thumb(540.0f, 480.0f);
    engine::EventSystem::Press(thumb);
    Tick();
    engine::EventSystem::Release();
    Tick();
    ASSERT_TRUE(Config::isBattleActive());
  }

  // What the end screen makes of the player after the final states.
  BattleResult Result() const {
    if (player->state() == State::Die) return BattleResult::Fail;
    if (player->state() != State::Survive) return BattleResult::None;
    return player->rank.isWinner ? BattleResult::Win : BattleResult::Survive;
  }

  bool endScreenOpen() const { return controller->IsPopUpActive(PopUpType::End); }

  bool WaitForTheEndScreen(double seconds) {
    return TickUntil([&] { return endScreenOpen(); }, static_cast<int>(seconds * 60.0));
  }

  // Puts the opponent right against the player, for a contact on the next step.
  void Touch(Orvik::Opponent& opponent) const {
    opponent.transform()->position(player->transform()->position() + Vector3(0.0f, 0.0f, 0.5f));
    engine::Physics::SyncTransforms();
  }

  int maxBattleLevel() const { return Orvik::Gamification::Instance->character().maxBattleLevel; }
  float postBattleTime() const { return Orvik::Gamification::Instance->gameSettings->postBattleTime; }

  Orvik::CharacterManager* manager = nullptr;
  Orvik::Player* player = nullptr;
  Orvik::UIController* controller = nullptr;
};

TEST_F(BattleEndingsTest, AStrongerOpponentEliminatesThePlayerAndTheBattleFails) {
  Orvik::Opponent* hunter = manager->opponents.front().get();
  hunter->battleLevel(player->battleLevel() + 1);
  Touch(*hunter);
  ASSERT_TRUE(TickUntil([&] { return player->state() == State::Die; }, 10));
  EXPECT_EQ(CountEvents(GameEventType::BattleComplete), 1);

  ASSERT_TRUE(WaitForTheEndScreen(postBattleTime() + 1.0));
  EXPECT_EQ(Result(), BattleResult::Fail);
  for (const auto& opponent : manager->opponents) EXPECT_EQ(opponent->state(), State::Survive);
}

TEST_F(BattleEndingsTest, ThePlayerEliminatingTheLastOpponentWins) {
  player->battleLevel(player->battleLevel() + 3);
  while (!manager->opponents.empty()) {
    Orvik::Opponent* prey = manager->opponents.front().get();
    Touch(*prey);
    ASSERT_TRUE(TickUntil([&] { return prey->state() == State::Die; }, 10)) << prey->name();
  }
  EXPECT_EQ(CountEvents(GameEventType::BattleComplete), 1);
  EXPECT_TRUE(player->rank.isWinner);

  ASSERT_TRUE(WaitForTheEndScreen(postBattleTime() + 1.0));
  EXPECT_EQ(Result(), BattleResult::Win);
  ASSERT_EQ(manager->ranks.size(), 1u);
  EXPECT_EQ(manager->ranks.front(), &player->rank);
}

TEST_F(BattleEndingsTest, ATimeOutTiedWithTheLastOpponentWinsAndListsThePlayerFirst) {
  while (manager->opponents.size() > 1) manager->opponents.back()->DidGetEliminated();
  Orvik::Opponent* last = manager->opponents.front().get();
  ASSERT_EQ(last->battleLevel(), player->battleLevel());
  last->isFrozen(true);  // it stands, so neither side eats before the time-out
  manager->StartBattleTimer(1.0f);
  ASSERT_TRUE(TickUntil([&] { return CountEvents(GameEventType::BattleTimeout) == 1; }, 120));
  ASSERT_EQ(last->battleCollectedPoint(), player->battleCollectedPoint());

  ASSERT_TRUE(WaitForTheEndScreen(postBattleTime() + 1.0));
  EXPECT_EQ(Result(), BattleResult::Win);
  ASSERT_EQ(manager->ranks.size(), 2u);
  EXPECT_EQ(manager->ranks[0], &player->rank);
  EXPECT_EQ(manager->ranks[0]->value, 1);
  EXPECT_EQ(manager->ranks[1]->value, 2);
}

// An opponent above half of all points starts the countdown; it survives the
// time-out, and at the clean-up its rank books 0 points while it is still a
// winner. Nothing of that starts a countdown on the menu.
TEST_F(BattleEndingsTest, ATimeOutIsASurvivalAndTheCleanUpStartsNoCountdownOnTheMenu) {
  // Nobody can eliminate either of the two at the highest battle level.
  Orvik::Opponent* leader = manager->opponents.back().get();
  player->battleLevel(maxBattleLevel());
  leader->battleLevel(maxBattleLevel());
  leader->battleCollectedPoint(Orvik::CollectibleManager::Instance->totalCollectiblePoints() / 2 + 1);
  ASSERT_TRUE(leader->rank.isWinner);
  ASSERT_TRUE(manager->battleTimer->isActive());

  ASSERT_TRUE(WaitForTheEndScreen(31.0 + postBattleTime()));
  EXPECT_EQ(CountEvents(GameEventType::BattleTimeout), 1);
  EXPECT_EQ(CountEvents(GameEventType::BattleComplete), 0);
  EXPECT_EQ(leader->state(), State::Survive);
  EXPECT_EQ(Result(), BattleResult::Survive);

  // The earnings landed: the fader cleans the battle up and shows the menu.
  Orvik::EventManager::Instance->SendEvent(Orvik::EarningCollectionEventType::DidCompleteLevelEndEarnings);
  ASSERT_TRUE(TickUntil([&] { return CountEvents(GameEventType::CleanUpBattle) == 1; }, 120));
  TickSeconds(60.0);
  EXPECT_EQ(CountEvents(GameEventType::BattleTimeout), 1) << "a countdown ran out on the menu";
  EXPECT_FALSE(manager->battleTimer->isActive());
  EXPECT_FALSE(endScreenOpen());
  EXPECT_FALSE(controller->tapBlocker->activeSelf());
}

TEST_F(BattleEndingsTest, OnceTheBattleIsOverAStrongerOpponentTouchingThePlayerEliminatesNobody) {
  Orvik::Opponent* hunter = manager->opponents.front().get();
  hunter->battleLevel(player->battleLevel() + 2);
  Orvik::EventManager::Instance->SendEvent(GameEventType::BattleTimeout);

  // During the pause: the player is frozen, the hunter still runs.
  Touch(*hunter);
  Tick(10);
  EXPECT_EQ(player->state(), State::Idle);
  EXPECT_TRUE(player->gameObject()->activeSelf());

  // In the final states.
  ASSERT_TRUE(WaitForTheEndScreen(postBattleTime() + 1.0));
  Touch(*hunter);
  Tick(10);
  EXPECT_EQ(player->state(), State::Survive);
  EXPECT_EQ(Result(), BattleResult::Survive);
  EXPECT_EQ(CountEvents(GameEventType::BattleComplete), 0);
}

}  // namespace
