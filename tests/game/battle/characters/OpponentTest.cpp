/*
 * Checks how an opponent picks where to run: the order of its choices, which animals it notices,
 * how long it chases a weaker character, and what it does once the islands have no food. A test
 * starts a battle with the islands eaten bare, puts back the food, pieces or levels its choice
 * depends on, then calls SetTarget or lets a step run. The outcome is read from the hunter's
 * targetPos, state, islands and combat target. Tests that loop over cases build a new battle per
 * case, which also renews the shared hunter and home pointers.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/world/Island.h"
#include "tests/game/battle/characters/BattleTestScene.h"

namespace {

using engine::Vector3;
using Orvik::Collectible;
using Orvik::Island;

class OpponentTest : public OrvikTest::BattleTestScene {
 public:
  // The battle running with every island eaten bare; `hunter` is the first
  // opponent, on its start island.
  void StartBareBattle() {
    StartRunningBattle();
    // Emptying the islands first means that food a test adds later is the sole reason for the
    // hunter to pick an island.
    ExhaustAll();
    hunter = Opponent(0);
    home = hunter->currentIsland();
    ASSERT_NE(home, nullptr);
  }

  // The first island of the list that is not home. It depends on home, so it has to be called
  // after StartBareBattle.
  Island* OtherIsland() const { return islands[0] == home ? islands[1] : islands[0]; }

  static Vector3 Arrival(const Island& island) { return island.spawnPoint->position(); }

  // targetPos is `point` at the hunter's own height.
  void ExpectRunningTo(Vector3 point, float tolerance = 1e-4f) const {
    // The tolerance covers x and z alone. The height must be the hunter's own, because it steers
    // in the horizontal plane and a target above or below it would tilt the direction.
    EXPECT_NEAR(hunter->targetPos.x, point.x, tolerance);
    EXPECT_NEAR(hunter->targetPos.z, point.z, tolerance);
    EXPECT_FLOAT_EQ(hunter->targetPos.y, hunter->transform()->position().y);
    EXPECT_EQ(hunter->state(), State::Run);
  }

  // Both pointers belong to the current scene and dangle after scene.reset(), until
  // StartBareBattle sets them again.
  Orvik::Opponent* hunter = nullptr;
  Island* home = nullptr;
};

TEST_F(OpponentTest, TheDecisionTreeTakesTheFirstChoiceThatIsThere) {
  struct Case {
    const char* what;
    // Arranges the choice; returns the point the hunter must run to.
    std::function<Vector3(OpponentTest&)> arrange;
    // True when the choice is to travel to another island: targetIsland must then be that island
    // and the hunter must no longer belong to its home.
    bool keepsTargetIsland;
  };
  // The cases run from the strongest choice to the weaker ones, and several also arrange a weaker
  // choice that has to lose. The combat case puts food on the home island, for example, and the
  // sea piece cases put food on the other island.
  const std::vector<Case> cases = {
      {"a combat target: nothing changes",
       [](OpponentTest& t) {
         t.hunter->battleLevel(3);
         t.hunter->combatTarget(t.Opponent(1));
         t.AddFood(*t.home);
         // A made-up point that no other choice would give, so finding it afterwards proves that
         // SetTarget left the target alone.
         t.hunter->targetPos = Vector3(1.0f, t.hunter->transform()->position().y, 2.0f);
         return t.hunter->targetPos;
       },
       false},
      {"a noticed animal",
       [](OpponentTest& t) {
         Collectible* duck = t.AddFood(*t.home);
         t.hunter->detectedCollectibles.push_back(duck);
         return duck->transform()->position();
       },
       false},
      {"the next follow point of an island with food",
       [](OpponentTest& t) {
         t.AddFood(*t.home);
         return t.home->followPointList.front();
       },
       false},
      {"the arrival point of the island it heads for",
       [](OpponentTest& t) {
         t.hunter->currentIsland(nullptr);
         t.hunter->targetIsland = t.OtherIsland();
         t.AddFood(*t.OtherIsland());
         return Arrival(*t.OtherIsland());
       },
       true},
      {"a wasted home: another island with food",
       [](OpponentTest& t) {
         t.AddFood(*t.OtherIsland());
         return Arrival(*t.OtherIsland());
       },
       true},
      {"a sea piece nearer than that island",
       [](OpponentTest& t) {
         t.AddFood(*t.OtherIsland());
         // Four units ahead is much closer than the other island's arrival point, so the piece
         // wins although that island has food.
         t.manager->CreateCharacterPiece(t.hunter->transform()->position() + Vector3(0.0f, 0.0f, 4.0f), 10);
         Orvik::CharacterPiece* piece = t.manager->characterPieces.front().get();
         t.manager->RegisterSeaPiece(piece);
         return piece->transform()->position();
       },
       false},
      {"a sea piece right under it at island height is out of reach",
       [](OpponentTest& t) {
         t.AddFood(*t.OtherIsland());
         t.manager->CreateCharacterPiece(t.hunter->transform()->position(), 10);
         Orvik::CharacterPiece* piece = t.manager->characterPieces.front().get();
         // The offset is 0.5 across (0.4 and 0.3 as the sides of a right triangle) and 0.4 down.
         // The nearest piece by distance is thus passed over, and the island is chosen.
         piece->transform()->position(t.hunter->transform()->position() + Vector3(0.4f, -0.4f, 0.3f));
         t.manager->RegisterSeaPiece(piece);
         return Arrival(*t.OtherIsland());
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBareBattle();
    // The expected point is read before SetTarget runs, so nothing the decision changes in the
    // lists can affect it.
    const Vector3 expected = c.arrange(*this);
    hunter->SetTarget();
    ExpectRunningTo(expected);
    if (c.keepsTargetIsland) {
      EXPECT_EQ(hunter->targetIsland, OtherIsland());
      EXPECT_EQ(hunter->currentIsland(), nullptr) << "a wasted home is left";
    } else {
      EXPECT_EQ(hunter->targetIsland, nullptr);
    }
    // Drops the whole battle, so that islands, pieces and levels of this case can't leak into the
    // next one.
    scene.reset();
  }
}

TEST_F(OpponentTest, OnlyAnIdleAnimalOnItsOwnIslandIsNoticedAndTheFirstStaysTheTarget) {
  StartBareBattle();
  Collectible* first = AddFood(*home);
  // The cow and the fleeing duck stand 6 units off the centre on both axes, inside the ground's
  // half size of 8, so they are on the home island and differ in state alone.
  Collectible* second = AddAnimal(home->transform()->position() + Vector3(-6.0f, 0.0f, 6.0f), Collectible::Type::Cow, home);
  Collectible* elsewhere = AddFood(*OtherIsland());
  Collectible* fleeing = AddAnimal(home->transform()->position() + Vector3(6.0f, 0.0f, 6.0f), Collectible::Type::Duck, home);
  fleeing->Escape(player->transform());

  // The trigger handler is called directly, with no physics step, so the two animals are rejected
  // by island and by state and not by their distance.
  hunter->SendTriggerEnter(elsewhere->GetComponent<engine::Collider>());
  hunter->SendTriggerEnter(fleeing->GetComponent<engine::Collider>());
  EXPECT_TRUE(hunter->detectedCollectibles.empty());
  EXPECT_EQ(fleeing->chaser.get(), player->transform()) << "not made to flee again";
  EXPECT_EQ(elsewhere->state(), State::Run) << "it flees, but is not the hunter's to hunt";

  // Reporting the first animal twice must neither list it twice nor move it behind the second: two
  // entries remain and the first is still the target.
  hunter->DetectCollectible(first);
  hunter->DetectCollectible(second);
  hunter->DetectCollectible(first);
  ASSERT_EQ(hunter->detectedCollectibles.size(), 2u);
  ExpectRunningTo(first->transform()->position());

  hunter->UndetectCollectible(first);  // it left the trigger volume
  ExpectRunningTo(second->transform()->position());

  // In the sea the hunter belongs to no island and notices nothing.
  hunter->currentIsland(nullptr);
  // The one entry left is the second animal, noticed before the hunter lost its island. Without an
  // island, a new sighting adds nothing.
  hunter->DetectCollectible(first);
  EXPECT_EQ(hunter->detectedCollectibles.size(), 1u);
}

TEST_F(OpponentTest, AnAnimalEatenBySomeoneElseIsDroppedOnTheNextStep) {
  StartBareBattle();
  Collectible* eaten = AddFood(*home);
  Collectible* next = AddAnimal(home->transform()->position() + Vector3(-6.0f, 0.0f, 6.0f), Collectible::Type::Cow, home);
  hunter->DetectCollectible(eaten);
  hunter->DetectCollectible(next);
  // The hunter is not told about the meal. Its own step has to find that the head of the list is
  // gone and move on to the next entry.
  eaten->WasCollected();
  Tick();
  ASSERT_EQ(hunter->detectedCollectibles.size(), 1u);
  EXPECT_EQ(hunter->targetCollectible(), next);
  ExpectRunningTo(next->transform()->position());
}

TEST_F(OpponentTest, ItRunsAtItsSpeedTimesTheFactorAndAReachedPointPicksTheNextAtOnce) {
  StartBareBattle();
  // Food at home keeps the island worth roaming, so the point picked after a reached one comes
  // from its follow points.
  AddFood(*home);
  hunter->speedMultiplier(0.9f);
  // Twenty units along x can't be reached in one step, so the direction must be (1, 0, 0) and the
  // velocity the full speed times 0.9.
  hunter->targetPos = hunter->transform()->position() + Vector3(20.0f, 0.0f, 0.0f);
  Tick();
  EXPECT_NEAR(hunter->targetDir().x, 1.0f, 1e-4f);
  EXPECT_NEAR(engine::Magnitude(hunter->rigidBody->velocity()), hunter->speed * 0.9f, 1e-3f);

  const Vector3 next = home->followPointList.front();
  // A target 0.9 away already counts as reached. The same step must replace it with the next
  // follow point, with no step spent standing still.
  hunter->targetPos = hunter->transform()->position() + Vector3(0.9f, 0.0f, 0.0f);
  Tick();
  ExpectRunningTo(next);
}

TEST_F(OpponentTest, ACombatTargetIsChasedWhileWeakerAndGivenUpOtherwise) {
  struct Case {
    const char* what;
    std::function<void(Orvik::Character&)> change;
    bool givenUp;
  };
  // The hunter is at level 3 and the prey at 2 before the change. A chase needs a strictly lower
  // level, so an equal 3 ends it just as 4 does.
  const std::vector<Case> cases = {
      {"still weaker", [](Orvik::Character&) {}, false},
      {"caught up", [](Orvik::Character& prey) { prey.battleLevel(3); }, true},
      {"overtook", [](Orvik::Character& prey) { prey.battleLevel(4); }, true},
      {"eliminated", [](Orvik::Character& prey) { prey.state(State::Die); }, true},
      {"survived", [](Orvik::Character& prey) { prey.state(State::Survive); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBareBattle();
    AddFood(*home);
    Orvik::Opponent* prey = Opponent(1);
    hunter->battleLevel(3);
    prey->battleLevel(2);
    hunter->combatTarget(prey);
    c.change(*prey);
    Tick();
    if (c.givenUp) {
      EXPECT_EQ(hunter->combatTarget(), nullptr);
      // Both ends of the link must be cleared: the hunter's target and the prey's chaser.
      EXPECT_EQ(prey->chaser.get(), nullptr);
      EXPECT_LT(engine::Distance(hunter->targetPos, home->transform()->position()), 8.0f) << "back to its island";
    } else {
      EXPECT_EQ(hunter->combatTarget(), prey);
      // Where the prey stood at the start of the step.
      ExpectRunningTo(prey->transform()->position(), prey->speed / 60.0f + 1e-3f);
    }
    scene.reset();
  }
}

TEST_F(OpponentTest, WithNoIslandLeftItHuntsAWeakerOpponentThenAWeakerPlayerElseRoamsAndStartsTheCountdown) {
  struct Case {
    const char* what;
    std::function<void(OpponentTest&)> arrange;
    // The hunter's combat target afterwards (null for none).
    std::function<Orvik::Character*(OpponentTest&)> target;
    State state;
    bool roams;
    std::string logLine;
  };
  // The order tested is a weaker opponent, then a weaker player, then free roaming. Only roaming
  // starts the countdown. In the first case Opponent(2) and the player are both at level 2 against
  // the hunter's 3, and the opponent must win; the log counts from one and calls it #3.
  const std::vector<Case> cases = {
      {"a weaker opponent before a weaker player",
       [](OpponentTest& t) {
         t.hunter->battleLevel(3);
         t.Opponent(1)->battleLevel(3);
         t.Opponent(2)->battleLevel(2);
         t.Opponent(3)->battleLevel(3);
         t.player->battleLevel(2);
       },
       [](OpponentTest& t) { return static_cast<Orvik::Character*>(t.Opponent(2)); }, State::Run, false,
       "<color=red>NoIslandToRoam : Found Combat Target Opponent #3</color>"},
      {"the player dead and nobody weaker", [](OpponentTest& t) { t.player->state(State::Die); },
       [](OpponentTest&) { return static_cast<Orvik::Character*>(nullptr); }, State::Survive, false, ""},
      {"a weaker player",
       [](OpponentTest& t) {
         t.hunter->battleLevel(3);
         t.player->battleLevel(2);
         // Raising the other opponents to the hunter's level removes them as prey and leaves the
         // player as the one weaker character.
         for (size_t i = 1; i < t.manager->opponents.size(); ++i) t.Opponent(i)->battleLevel(3);
       },
       [](OpponentTest& t) { return static_cast<Orvik::Character*>(t.player); }, State::Run, false,
       "<color=red>NoIslandToRoam : Combat Target is Player</color>"},
      {"nobody weaker", [](OpponentTest&) {}, [](OpponentTest&) { return static_cast<Orvik::Character*>(nullptr); },
       State::Run, true, "<color=red>NoIslandToRoam : No Combat Target, roaming freely. PL: 1 BL: 1</color>"},
      {"the battle over", [](OpponentTest&) { Send(Orvik::GameEventType::BattleTimeout); },
       [](OpponentTest&) { return static_cast<Orvik::Character*>(nullptr); }, State::Run, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBareBattle();
    c.arrange(*this);
    const Vector3 before = hunter->targetPos;
    engine::LogCapture log;
    hunter->SetTarget();
    EXPECT_EQ(hunter->combatTarget(), c.target(*this));
    EXPECT_EQ(hunter->state(), c.state);
    EXPECT_EQ(timer->isActive(), c.roams);
    if (c.roams) {
      ASSERT_NE(hunter->targetIsland, nullptr);
      EXPECT_EQ(hunter->targetPos, Arrival(*hunter->targetIsland));
    } else {
      // Even when prey was found, SetTarget leaves targetPos as it was. Following the prey's
      // position is the work of the later steps.
      EXPECT_EQ(hunter->targetPos, before);
    }
    if (!c.logLine.empty()) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, c.logLine));
    }
    scene.reset();
  }
}

TEST_F(OpponentTest, OnlyAnotherOpponentOfALowerBattleLevelIsACombatTargetAndOnlyWithTwoOrMoreLeft) {
  StartBareBattle();
  player->battleLevel(1);
  hunter->battleLevel(3);
  Opponent(1)->battleLevel(3);
  Opponent(2)->battleLevel(2);
  Opponent(3)->battleLevel(1);
  // Opponent(1) is equal at level 3 and is skipped. Opponent(3) is weaker still at 1, but the
  // search stops at the first lower level and doesn't look for the lowest.
  EXPECT_EQ(manager->GetCombatTargetFor(hunter), Opponent(2)) << "the first weaker one, in battle order";
  EXPECT_EQ(manager->GetCombatTargetFor(Opponent(3)), nullptr) << "the weaker player is no candidate";

  // Elimination removes the opponent from the list, so going from the back keeps the lower indices
  // valid. The loop ends at 1 and leaves the hunter alone.
  for (size_t i = 3; i >= 1; --i) Opponent(i)->DidGetEliminated();
  ASSERT_EQ(manager->opponents.size(), 1u);
  EXPECT_EQ(manager->GetCombatTargetFor(hunter), nullptr);
}

TEST_F(OpponentTest, AtTheArrivalPointOfAnIslandItStandsOnItJoinsItEatsItBareAndRoams) {
  StartBareBattle();
  // The others stand aside: the countdown can only come from the hunter.
  for (size_t i = 1; i < manager->opponents.size(); ++i) Opponent(i)->state(State::Survive);
  Island* other = OtherIsland();
  // The food there: a piece lying on the island.
  manager->CreateCharacterPiece(Arrival(*other) + Vector3(0.0f, 20.0f, 0.0f), 10);
  // Ten points at 5 per piece make two pieces. One is removed, so a single piece worth 5 is the
  // island's whole food.
  ASSERT_EQ(manager->characterPieces.size(), 2u);
  manager->RemoveCharacterPiece(manager->characterPieces.back().get());
  Orvik::CharacterPiece* piece = manager->characterPieces.front().get();
  // Lying on the island, where it stays put (its burst spent).
  piece->GetComponent<engine::Rigidbody>()->constraints(engine::RigidbodyConstraints::FreezeAll);
  // The piece is a sphere of radius 0.25 and the ground's top is at height 0, so a centre at 0.24
  // sinks it by 0.01 and makes a contact.
  piece->transform()->position(Arrival(*other) + Vector3(3.0f, 0.24f, 0.0f));
  ASSERT_TRUE(TickUntil([&] { return piece->currentIsland() == other; }, 60)) << "the piece lies on the island";

  // It left its wasted island for `other` without touching the sea: no
  // island membership, though it stands on `other` at its arrival point.
  hunter->currentIsland(nullptr);
  hunter->targetIsland = other;
  hunter->BodyVerticalSwitch(true, false);
  Place(*hunter, Vector3(Arrival(*other).x, hunter->transform()->position().y, Arrival(*other).z));
  // A target equal to its own position counts as reached, so the next step handles the arrival.
  hunter->targetPos = hunter->transform()->position();
  Tick();
  EXPECT_EQ(hunter->currentIsland(), other);
  EXPECT_EQ(hunter->targetIsland, nullptr);
  ExpectRunningTo(piece->transform()->position(), 0.05f);

  // Eaten bare and nobody weaker left: the roaming fallback starts the countdown.
  engine::LogCapture log;
  // The hunter runs 3 units to the piece and eats it. That wastes the last island with food, and
  // with nobody weaker the fallback starts the timer.
  ASSERT_TRUE(TickUntil([&] { return timer->isActive(); }, 300));
  EXPECT_EQ(hunter->battleCollectedPoint(), 5);
  EXPECT_TRUE(other->isWasted());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug,
                           "<color=red>NoIslandToRoam : No Combat Target, roaming freely. PL: 1 BL: 1</color>"));
}

}  // namespace
