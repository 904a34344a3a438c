/*
 * Tests the ranking of a battle's characters by collected points, the boxes that show it, and the
 * countdown that ends a battle. The fixture adds two readers, one for the list order and one for
 * rank values and boxes, and the tests compare these after changing points, eliminating opponents
 * or letting time pass. Some tests call CheckRanks directly to refresh at once, while others rely
 * on the timed refresh, so the tick lengths are part of what they check. Tests that loop over
 * cases through StartRunningBattle drop the scene after each one, so no case sees the points,
 * clock or timer of another.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "tests/game/battle/characters/BattleTestScene.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Orvik::Character;
using Sfx = Orvik::GameSfx::Type;

class RankingTest : public OrvikTest::BattleTestScene {
 protected:
  // The character indices of `ranks`, in list order.
  std::vector<int> Order() const {
    std::vector<int> order;
    for (const Character::Rank* rank : manager->ranks) order.push_back(rank->characterIndex);
    return order;
  }

  // Every record's value is its place in the list, and its box shows it.
  void ExpectValuesInListOrder() const {
    for (size_t i = 0; i < manager->ranks.size(); ++i) {
      const Character::Rank& rank = *manager->ranks[i];
      EXPECT_EQ(rank.value, static_cast<int>(i) + 1) << "record of character " << rank.characterIndex;
      // Boxes are looked up by character index, not by place in the list, so a box stays with its
      // character and only the number it shows changes.
      EXPECT_EQ(boxes[static_cast<size_t>(rank.characterIndex)]->currentRank(), rank.value);
    }
  }

  void ExpectBoxIn(const Orvik::RankBox& box, Vector2 position, Vector2 size) const {
    EXPECT_EQ(box.position(), position) << box.name();
    EXPECT_EQ(box.size(), size) << box.name();
  }
};

// A stable sort would turn points {5, 5, 7} into {2, 0, 1}, but three records are expected to give
// {2, 1, 0}. The row {5, 5, 7, 5} has the same start with a fourth record and keeps the stable
// order {2, 0, 1, 3}, which pins the exception to exactly three.
TEST_F(RankingTest, RanksSortByPointsStablyExceptThatThreeRecordsTakeThreeFixedSteps) {
  struct Case {
    std::vector<int> points;  // by character index, in list order
    std::vector<int> order;   // character indices after the sort
  };
  const std::vector<Case> cases = {
      {{5, 7}, {1, 0}},
      {{5, 5}, {0, 1}},
      {{7, 5, 5}, {0, 1, 2}},
      {{5, 7, 5}, {1, 0, 2}},
      {{5, 5, 7}, {2, 1, 0}},  // the first and second of equal points change places
      {{5, 5, 7, 5}, {2, 0, 1, 3}},
      {{1, 9, 4, 9, 4}, {1, 3, 2, 4, 0}},
      {{0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}},
  };
  LoadBattle([&] { AddBattleUi(); });
  Warm();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.points));
    // Sized once before the loop, because the manager's list takes pointers into this vector and
    // growing it would leave them dangling.
    std::vector<Character::Rank> records(c.points.size());
    manager->ranks.clear();
    for (size_t i = 0; i < records.size(); ++i) {
      records[i].characterIndex = static_cast<int>(i);
      records[i].collectedPoints(c.points[i]);
      manager->ranks.push_back(&records[i]);
    }
    // No time passes between the cases, so this call has to sort even right after the previous
    // refresh.
    manager->CheckRanks(true, false);
    EXPECT_EQ(Order(), c.order);
    ExpectValuesInListOrder();
    // The records die at the end of this pass, so their pointers must leave the manager's list
    // first.
    manager->ranks.clear();
  }
}

TEST_F(RankingTest, TheSetUpListsThePlayerThenTheOpponentsAndSlidesEveryBoxToItsSlot) {
  LoadBattle([&] {
    islands = AddRing(table.opponentCount + 2);
    AddBattleUi();
  });
  Warm();
  // Left wherever the last battle put them.
  for (Orvik::RankBox* box : boxes) box->UpdatePosition(Vector2(130.0f, 0.0f));
  manager->PrepareForBattle();
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4}));
  ExpectValuesInListOrder();
  // The boxes slide rather than jump; by 0.45 s each must have reached its slot.
  TickSeconds(0.45);
  for (int slot = 0; slot < kBoxCount; ++slot) ExpectBoxIn(*boxes[static_cast<size_t>(slot)], SlotPosition(slot), SlotSize(slot));
}

// Character index 0 is the player, so Opponent(0) is index 1 and Opponent(2) is index 3. The first
// change refreshes at once and restarts the wait. The second is still held back 4.8 s later and
// shows at 5.1 s, when index 3 with 9 points passes index 1 with 5.
TEST_F(RankingTest, APointsChangeWithinASecondOfARefreshWaitsForTheTimedRefresh) {
  StartRunningBattle();
  // Lets more than a second pass since the last refresh, so that the next points change is ranked
  // immediately.
  TickSeconds(1.1);
  Opponent(0)->battleCollectedPoint(5);
  EXPECT_EQ(Order(), (std::vector<int>{1, 0, 2, 3, 4}));
  Opponent(2)->battleCollectedPoint(9);
  EXPECT_EQ(Order(), (std::vector<int>{1, 0, 2, 3, 4})) << "within a second of the last refresh";
  TickSeconds(4.8);
  EXPECT_EQ(Order(), (std::vector<int>{1, 0, 2, 3, 4}));
  TickSeconds(0.3);
  EXPECT_EQ(Order(), (std::vector<int>{3, 1, 0, 2, 4})) << "more than 5 s after the last refresh";
  ExpectValuesInListOrder();
}

TEST_F(RankingTest, EliminatedBoxesMoveAsideFromTheBottomSlotUpAndTheOthersCloseUp) {
  // Three opponents and the player make four records, so slot 3 is the bottom one in use.
  table.opponentCount = 3;
  ApplyTable();
  StartRunningBattle();
  ASSERT_EQ(manager->ranks.size(), 4u);
  TickSeconds(0.5);

  Opponent(1)->DidGetEliminated();  // index 2, with four characters shown
  TickSeconds(0.45);
  ExpectBoxIn(*boxes[2], Vector2(130.0f, SlotPosition(3).y), Vector2(220.0f, SlotSize(3).y));
  EXPECT_EQ(boxes[2]->GetComponent<engine::Image>()->color(), kEliminated);
  // The eliminated character leaves the list, so index 3 moves up from slot 3 to slot 2 while its
  // old slot goes to box 2.
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 3}));
  ExpectBoxIn(*boxes[0], SlotPosition(0), SlotSize(0));
  ExpectBoxIn(*boxes[1], SlotPosition(1), SlotSize(1));
  ExpectBoxIn(*boxes[3], SlotPosition(2), SlotSize(2));

  Opponent(0)->DidGetEliminated();  // index 1, the next above
  TickSeconds(0.45);
  ExpectBoxIn(*boxes[1], Vector2(130.0f, SlotPosition(2).y), Vector2(220.0f, SlotSize(2).y));
  // The box eliminated first keeps the bottom slot; the second one stops above it at slot 2, and
  // the last opponent closes up to slot 1.
  ExpectBoxIn(*boxes[2], Vector2(130.0f, SlotPosition(3).y), Vector2(220.0f, SlotSize(3).y));
  ExpectBoxIn(*boxes[3], SlotPosition(1), SlotSize(1));
  ExpectValuesInListOrder();
}

TEST_F(RankingTest, AtTheTimeOutATieWithTheLastOpponentGoesToThePlayerFirstInTheList) {
  struct Case {
    const char* what;
    int opponentLevel;
    int opponentPoints;
    int playerPoints;
    bool playerWins;  // ranked first and the winner
  };
  const std::vector<Case> cases = {
      {"same battle level and points", 1, 6, 6, true},
      {"another battle level", 2, 6, 6, false},
      {"other points", 1, 8, 6, false},
  };
  table.opponentCount = 1;
  ApplyTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRunningBattle();
    Orvik::Opponent* last = Opponent(0);
    last->battleLevel(c.opponentLevel);
    // The opponent is listed first: its points came first.
    last->battleCollectedPoint(c.opponentPoints);
    // Ranks the opponent first while the player has no points yet. With 6 points each, the next
    // refresh leaves equal records where they are, so only the time-out can put the player ahead.
    manager->CheckRanks(true, false);
    player->battleCollectedPoint(c.playerPoints);
    manager->CheckRanks(true, false);
    ASSERT_EQ(Order(), (std::vector<int>{1, 0}));

    // Capturing starts after the set-up, so the sound counts cover the time-out alone.
    engine::LogCapture log;
    Send(Orvik::GameEventType::BattleTimeout);  // the countdown sends it, then settles the result
    manager->BattleTimeOutResultHandler();
    EXPECT_EQ(player->rank.isWinner, c.playerWins);
    EXPECT_EQ(player->rank.value, c.playerWins ? 1 : 2);
    EXPECT_EQ(Order(), c.playerWins ? (std::vector<int>{0, 1}) : (std::vector<int>{1, 0}));
    ExpectValuesInListOrder();
    EXPECT_EQ(CountSound(log, Sfx::WinBattle), c.playerWins ? 1 : 0);
    EXPECT_EQ(CountSound(log, Sfx::SurviveBattle), c.playerWins ? 0 : 1);

    // The opponent eats during the pause before the end screen: the settled
    // order stands.
    const std::vector<int> settled = Order();
    // In the tied case the opponent now has 26 points against 6, which would put it first if the
    // order were still open.
    last->battleCollectedPoint(c.opponentPoints + 20);
    manager->CheckRanks(true, false);
    EXPECT_EQ(Order(), settled);
    ExpectValuesInListOrder();
    scene.reset();
  }
}

// The sound follows the rank and isWinner does not: the player leads with 6 points, so the win
// sound plays although the flag stays false.
TEST_F(RankingTest, AtTheTimeOutAPlayerRankedFirstHearsTheWinWithoutWinningAndADeadPlayerHearsNothing) {
  StartRunningBattle();
  player->battleCollectedPoint(6);
  manager->CheckRanks(true, false);
  engine::LogCapture log;
  manager->BattleTimeOutResultHandler();
  EXPECT_EQ(player->rank.value, 1);
  EXPECT_FALSE(player->rank.isWinner) << "no more than half of all points: a survival";
  EXPECT_EQ(CountSound(log, Sfx::WinBattle), 1);

  // Drops the win sound already heard, so that the sum below counts only the second call.
  log.Clear();
  player->state(State::Die);
  manager->BattleTimeOutResultHandler();
  EXPECT_EQ(CountSound(log, Sfx::WinBattle) + CountSound(log, Sfx::SurviveBattle), 0);
}

TEST_F(RankingTest, ACountdownStartsOnlyWhileTheBattleRuns) {
  struct Case {
    const char* what;
    bool clock;
    bool ended;
    bool starts;
  };
  for (const Case& c : {Case{"before the first press", false, false, false}, Case{"running", true, false, true},
                        Case{"after the battle ended", true, true, false}}) {
    SCOPED_TRACE(c.what);
    StartRunningBattle();
    // StartRunningBattle has already started the clock; a start time of 0 puts the battle back to
    // before the first press.
    if (!c.clock) gamification->battleStartTime = 0.0f;
    if (c.ended) Send(Orvik::GameEventType::BattleComplete);
    manager->StartBattleTimer(30.0f);
    EXPECT_EQ(timer->isActive(), c.starts);
    scene.reset();
  }
}

TEST_F(RankingTest, ABattleWithNothingEatenAndNobodyEliminatedForTheStallTimeStartsTheCountdown) {
  struct Case {
    const char* what;
    // Runs at 1.5 s of the 2 s window; true when it moved the battle on.
    std::function<bool(RankingTest&)> meanwhile;
  };
  const std::vector<Case> cases = {
      {"nothing happens", [](RankingTest&) { return false; }},
      {"an animal is eaten",
       [](RankingTest& t) {
         // Calling DidCollect directly fixes the moment of the meal, instead of waiting for a
         // contact.
         t.Opponent(0)->DidCollect(t.AddAnimal(Vector3(0.0f, 50.0f, 0.0f), Orvik::Collectible::Type::Duck, nullptr));
         return true;
       }},
      {"a piece is eaten",
       [](RankingTest& t) {
         t.manager->CreateCharacterPiece(Vector3(0.0f, 50.0f, 0.0f), 10);
         t.player->DidCollect(t.manager->characterPieces.front().get());
         return true;
       }},
      {"an opponent is eliminated",
       [](RankingTest& t) {
         t.Opponent(3)->DidGetEliminated();
         return true;
       }},
  };
  // The text contains the window length, so it must change together with battleStallTime below.
  const std::string line = "CharacterManager: nothing eaten and nobody eliminated for 2 s; the countdown starts";
  settings.battleStallTime = 2.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRunningBattle();
    engine::LogCapture log;
    TickSeconds(1.5);
    const bool movedOn = c.meanwhile(*this);
    TickSeconds(0.6);
    EXPECT_EQ(timer->isActive(), !movedOn) << "at 2.1 s";
    TickSeconds(1.5);
    EXPECT_TRUE(timer->isActive()) << "2 s after the last event";
    std::vector<std::string> named;
    for (const std::string& text : log.Texts(engine::LogLevel::Info)) {
      if (text == line) named.push_back(text);
    }
    // Exactly one line also shows that the stall is not announced again while the countdown runs,
    // as in the first case, where it starts about 1.6 s before this check.
    EXPECT_EQ(named.size(), 1u);
    scene.reset();
  }
}

TEST_F(RankingTest, NoStallCountdownStartsBeforeTheFirstPressOrAfterTheEnd) {
  settings.battleStallTime = 2.0f;
  for (const bool ended : {false, true}) {
    SCOPED_TRACE(ended);
    StartRunningBattle();
    if (ended) {
      Send(Orvik::GameEventType::BattleComplete);
    } else {
      gamification->battleStartTime = 0.0f;
    }
    // Longer than the 2 s window, so a stall counted without a running battle would show up here.
    TickSeconds(3.0);
    EXPECT_FALSE(timer->isActive());
    if (!ended) {
      StartClock();
      // The 3 s spent before the clock started must not count: the timer is still off after 1.9 s
      // of battle and on after 2.1 s.
      TickSeconds(1.9);
      EXPECT_FALSE(timer->isActive()) << "the window opens with the battle clock";
      TickSeconds(0.2);
      EXPECT_TRUE(timer->isActive());
    }
    scene.reset();
  }
}

}  // namespace
