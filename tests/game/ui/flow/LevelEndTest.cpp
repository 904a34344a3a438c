/*
 * Ends battles by timeout, by completion and by the player's elimination, and checks what the
 * level end freezes, hides and opens. BeginBattle loads a running battle, an event starts the
 * level end, and the controller then holds the tap blocker up for the 1.5 s pause before the end
 * pop-up opens. The controller's didStartLevelEnd flag makes later battle ends count for nothing
 * until CleanUpBattle resets it. The recorded gameEvents show both the order of the steps and that
 * none is repeated.
 */
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "tests/game/ui/flow/UiFlowTestScene.h"

namespace {

using engine::Vector3;
using Orvik::Config;
using Orvik::GameEventType;
using Orvik::PopUpType;

class LevelEndTest : public OrvikTest::UiFlowTestScene {
 protected:
  // Gives the level end something to undo: a running battle clock, a visible joystick tutorial and
  // a drawn legend. Without them the checks that these are gone could pass on a scene that never
  // showed them.
  void BeginBattle() {
    StartBattleUi();
    gamification->battleStartTime = engine::Time::time();
    player->joystickTutorial->SetActive(true);
    boundary->ShowLegend(Vector3(40.0f, 0.0f, 0.0f));
  }

  static void Send(GameEventType type) { Orvik::EventManager::Instance->SendEvent(type); }

  bool blocked() const { return controller->tapBlocker->activeSelf(); }
  bool endOpen() const { return controller->IsPopUpActive(PopUpType::End); }

  // A stronger opponent runs into the player, which the character core
  // answers with the player's elimination and a BattleComplete, frozen or
  // not.
  void StrongerOpponentTouchesThePlayer() {
    Orvik::Opponent* hunter = Opponent(1);
    hunter->battleLevel(player->battleLevel() + 2);
    // Counted before the opponent is moved, so the wait is for one further BattleComplete and also
    // works when some were sent earlier.
    const int sent = CountEvents(GameEventType::BattleComplete);
    Place(*hunter, player->transform()->position() + Vector3(0.0f, 0.0f, 1.2f));
    ASSERT_TRUE(TickUntil([&] { return CountEvents(GameEventType::BattleComplete) == sent + 1; }, 5));
  }
};

TEST_F(LevelEndTest, ATimeoutFreezesThePlayerWaitsUnderTheTapBlockerThenOpensTheEndPopUp) {
  BeginBattle();
  // Starting the battle sends events of its own, HideGameMenu among them, so the comparison at the
  // end begins at this index.
  const size_t before = gameEvents.size();
  Send(GameEventType::BattleTimeout);

  EXPECT_EQ(player->rigidBody->constraints(), engine::RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(Config::playerMovementAllowed);
  EXPECT_FALSE(player->joystickTutorial->activeSelf());
  EXPECT_FALSE(distantWarning->activeSelf());
  EXPECT_FALSE(boundary->legendLine->enabled());
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(controller->didStartLevelEnd());

  // This stops at 1.4 s of the 1.5 s pause and the next wait goes on to 1.6 s. Checking on both
  // sides of the switch keeps the test independent of the exact frame.
  TickSeconds(kPostBattleTime - 0.1);
  EXPECT_TRUE(blocked());
  EXPECT_FALSE(endOpen());
  EXPECT_GT(gamification->battleStartTime, 0.0f) << "the battle clock runs through the pause";
  EXPECT_EQ(player->state(), State::Idle);

  TickSeconds(0.2);
  EXPECT_TRUE(endOpen());
  EXPECT_FALSE(blocked());
  EXPECT_EQ(gamification->battleStartTime, 0.0f);
  EXPECT_EQ(player->state(), State::Survive);
  for (const auto& opponent : manager->opponents) EXPECT_EQ(opponent->state(), State::Survive);
  EXPECT_TRUE(controller->menu->activeSelf());
  EXPECT_FALSE(controller->battleHeader->activeSelf());
  EXPECT_EQ(controller->gameLevelTxt->text(), "ARENA 3");
  const std::vector<GameEventType> sent(gameEvents.begin() + static_cast<std::ptrdiff_t>(before), gameEvents.end());
  EXPECT_EQ(sent, (std::vector<GameEventType>{GameEventType::BattleTimeout, GameEventType::ActivateTapBlocker,
                                              GameEventType::ShowGameMenu, GameEventType::DeactivateTapBlocker,
                                              GameEventType::HideBattleObjects}));
}

TEST_F(LevelEndTest, BattleCompleteHidesARunningTimerAndOtherwiseActsAsATimeout) {
  // Each pass loads a new battle, and the assertion on the timer makes sure that the second pass
  // really begins with it hidden.
  for (const bool timerRunning : {true, false}) {
    SCOPED_TRACE(timerRunning ? "timer running" : "timer hidden");
    BeginBattle();
    if (timerRunning) manager->StartBattleTimer(30.0f);
    ASSERT_EQ(timer->gameObject()->activeSelf(), timerRunning);

    Send(GameEventType::BattleComplete);
    EXPECT_FALSE(timer->gameObject()->activeSelf());
    EXPECT_EQ(player->rigidBody->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(blocked());
    // 100 frames are about 1.67 s, a little more than the pause.
    EXPECT_TRUE(TickUntil([&] { return endOpen(); }, 100));
    EXPECT_FALSE(blocked());
    EXPECT_EQ(player->state(), State::Survive);
  }
}

TEST_F(LevelEndTest, AnEliminatedPlayerStaysEliminatedWhileTheSurvivorsAreFrozenInPlace) {
  BeginBattle();
  // The elimination sends BattleComplete by itself, so the level end starts here without a call to
  // Send.
  StrongerOpponentTouchesThePlayer();
  EXPECT_EQ(player->state(), State::Die);
  ASSERT_TRUE(TickUntil([&] { return endOpen(); }, 100));
  // Survive is given to the characters still in the battle and must not overwrite Die.
  EXPECT_EQ(player->state(), State::Die);
  for (const auto& opponent : manager->opponents) EXPECT_EQ(opponent->state(), State::Survive);
}

// Once the level end has started, a second end of the battle changes nothing:
// no second pause, no second end screen, and above all no late
// DeactivateTapBlocker that would open the coins' blocked collection to a
// second tap.
TEST_F(LevelEndTest, ALaterBattleEndIsIgnoredUntilTheCleanUp) {
  struct Case {
    const char* name;
    GameEventType first;
    GameEventType second;
    double secondAfter;  // seconds after the first
  };
  // 0.5 s lies inside the pause and 1.6 s after the end screen has opened. The last case swaps the
  // two events, so either kind of ending has to block the other.
  const std::vector<Case> cases = {
      {"complete during the pause", GameEventType::BattleTimeout, GameEventType::BattleComplete, 0.5},
      {"complete after the end screen opened", GameEventType::BattleTimeout, GameEventType::BattleComplete,
       kPostBattleTime + 0.1},
      {"timeout after the last opponent fell", GameEventType::BattleComplete, GameEventType::BattleTimeout, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeginBattle();
    Send(c.first);
    TickSeconds(c.secondAfter);
    Send(c.second);
    ASSERT_TRUE(TickUntil([&] { return endOpen(); }, 100));
    // The end screen's earnings start: their coins fly under the tap blocker.
    Send(GameEventType::ActivateTapBlocker);

    // These 2 s are longer than a whole pause. A second pause started by the later event would
    // have run out by now and sent its own DeactivateTapBlocker, which the checks below would
    // notice.
    TickSeconds(kPostBattleTime + 0.5);
    EXPECT_TRUE(blocked()) << "the coins' tap blocker stays up";
    EXPECT_EQ(CountEvents(GameEventType::ShowGameMenu), 1);
    EXPECT_EQ(CountEvents(GameEventType::DeactivateTapBlocker), 1);
    EXPECT_EQ(CountEvents(GameEventType::HideBattleObjects), 1) << "the end screen opened once";
  }
}

TEST_F(LevelEndTest, AfterTheCleanUpTheNextBattleEndsAgain) {
  BeginBattle();
  Send(GameEventType::BattleTimeout);
  ASSERT_TRUE(TickUntil([&] { return endOpen(); }, 100));
  Send(GameEventType::CleanUpBattle);
  EXPECT_FALSE(endOpen());
  EXPECT_FALSE(controller->didStartLevelEnd());

  // The battle is prepared again in the same scene, not through BeginBattle, which would load a
  // new controller. The second timeout therefore works only if the clean-up has reset the flag.
  manager->PrepareForBattle();
  Send(GameEventType::BattleTimeout);
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(TickUntil([&] { return endOpen(); }, 100));
  // One for each of the two level ends, as the scene was not reloaded in between.
  EXPECT_EQ(CountEvents(GameEventType::ShowGameMenu), 2);
}

}  // namespace
