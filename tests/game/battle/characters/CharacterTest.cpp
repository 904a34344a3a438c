/*
 * Plays a character through battle: gaining points and levels, switching models, attacking,
 * meeting rivals, eating animals and pieces, and crossing between sea and land. Points enter
 * through DidCollectPoint, which raises the battle level and, at the levels listed in
 * assetUpgradeLevels, the model too. Contacts come from physics, by placing bodies close together
 * and ticking, or from SendCollisionEnter where the order or number of contacts matters. A log
 * capture is opened just before the step under test so that earlier sounds are not counted. The
 * last test runs a character without any settings.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/animation/Animator.h"
#include "game/battle/characters/Character.h"
#include "game/battle/world/Island.h"
#include "game/core/Config.h"
#include "game/ui/BattleTimer.h"
#include "tests/game/battle/characters/CharacterTestScene.h"

namespace {

using engine::Vector3;
using Orvik::BattleFX;
using Orvik::Character;
using Sfx = Orvik::GameSfx::Type;

class CharacterTest : public OrvikTest::CharacterTestScene {};

TEST_F(CharacterTest, PointsThatReachTheTargetExactlyRaiseTheBattleLevelOnce) {
  StartBattle();
  engine::LogCapture log;
  player->DidCollectPoint(4);
  EXPECT_EQ(player->collectionLabel(), "4/10");
  EXPECT_FLOAT_EQ(player->fillRate(), 0.4f);

  // 4 + 6 meets the target of 10 exactly. That is enough for the level-up, and the progress within
  // the level restarts at 0 while the battle total stays at 10.
  player->DidCollectPoint(6);
  EXPECT_EQ(player->battleLevel(), 2);
  EXPECT_EQ(player->collectedPoint, 0);
  EXPECT_EQ(player->battleCollectedPoint(), 10);
  EXPECT_EQ(player->rank.collectedPoints(), 10);
  EXPECT_FLOAT_EQ(player->speed, gamification->GetCharacterSpeed(2));
  EXPECT_EQ(CountSound(log, Sfx::BattleLevelUp), 1);
  EXPECT_EQ(CountSound(log, Sfx::SubLevelUp), 0);
  EXPECT_EQ(ActiveFx(BattleFX::BattleLevelUpgrade), 1);
  EXPECT_EQ(player->level(), 1) << "battle level 2 switches no model";
}

TEST_F(CharacterTest, OneGainWorthSeveralLevelsTakesEachStepWithItsEffectSoundAndModel) {
  StartBattle();
  engine::LogCapture log;
  player->DidCollectPoint(35);  // 10 + 10 + 10 + 5 from battle level 1

  EXPECT_EQ(player->battleLevel(), 4);
  EXPECT_EQ(player->collectedPoint, 5);
  EXPECT_EQ(player->battleCollectedPoint(), 35);
  // Battle level 3 is the first model upgrade: the model steps up once.
  EXPECT_EQ(player->level(), 2);
  // The front entry is the next battle level that upgrades the model. Level 3 was used up by this
  // gain, so 5 is now first.
  EXPECT_EQ(player->assetUpgradeLevels, (std::vector<int>{5, 7, 9, 11}));
  // Three level-ups happen, to 2, 3 and 4. The one that also switches the model has its own sound
  // and effect in place of the plain ones, hence 2 and 1 rather than 3 and 1.
  EXPECT_EQ(CountSound(log, Sfx::BattleLevelUp), 2);
  EXPECT_EQ(CountSound(log, Sfx::SubLevelUp), 1);
  EXPECT_EQ(ActiveFx(BattleFX::BattleLevelUpgrade), 2);
  EXPECT_EQ(ActiveFx(BattleFX::BattleCharacterLevelUpgrade), 1);
}

TEST_F(CharacterTest, AtTheHighestBattleLevelPointsOnlyAddUp) {
  StartBattle();
  // The level is set directly, so no points have been collected before the gain of 7.
  player->battleLevel(table.maxBattleLevel);
  player->DidCollectPoint(7);
  EXPECT_EQ(player->battleLevel(), table.maxBattleLevel);
  EXPECT_EQ(player->collectedPoint, 0);
  EXPECT_EQ(player->battleCollectedPoint(), 7);
  EXPECT_EQ(player->collectionLabel(), "MAX ");
  EXPECT_FLOAT_EQ(player->fillRate(), 0.0f);
}

TEST_F(CharacterTest, AModelSwitchPoolsTheOldModelAndMountsTheNewOne) {
  StartBattle();
  // The raw pointer stays usable after the switch because the old model goes to the pool instead
  // of being destroyed.
  engine::GameObject* oldModel = player->asset.get();
  ASSERT_NE(oldModel, nullptr);
  EXPECT_EQ(oldModel->tag, "Player");
  EXPECT_EQ(Opponent(0)->asset->tag, "Opponent");

  player->level(3);
  engine::GameObject* model = player->asset.get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform()->parent(), player->body);
  EXPECT_EQ(model->tag, "Player");
  EXPECT_TRUE(model->activeSelf());
  // The character's collider and animator must follow the new model; if they still pointed at the
  // pooled one, contacts and animations would go to an inactive object.
  EXPECT_EQ(player->capsuleCollider, model->GetComponent<engine::CapsuleCollider>());
  EXPECT_TRUE(player->capsuleCollider->enabled());
  EXPECT_EQ(player->animator.get(), model->GetComponent<engine::Animator>());
  EXPECT_FALSE(oldModel->activeSelf());
  EXPECT_EQ(oldModel->transform()->parent(), manager->assetPoolContainer);
  // The pool is indexed by model level, so the model of level 1 goes back to entry 1.
  EXPECT_EQ(manager->characterAssetPool[1].back(), oldModel);

  // An ignored level must leave both the field and the mounted model alone, whereas 0 changes the
  // field and keeps the model.
  player->level(kModelCount + 1);  // past the last model: ignored
  EXPECT_EQ(player->level(), 3);
  EXPECT_EQ(player->asset.get(), model);
  player->level(0);  // clears the field only
  EXPECT_EQ(player->level(), 0);
  EXPECT_EQ(player->asset.get(), model);
}

TEST_F(CharacterTest, APreparationWithAssetDifSkipsTheUpgradesAlreadyTaken) {
  StartBattle();
  // The argument is the number of upgrades to drop from the front of the list: without 3 and 5,
  // the next model switch waits for battle level 7.
  player->PrepareForBattle(2);
  EXPECT_EQ(player->assetUpgradeLevels, (std::vector<int>{7, 9, 11}));
  // 50 points at 10 a level are five level-ups, from 1 to 6. The model stays at 1, and the next 10
  // points reach level 7 and switch it to 2.
  player->DidCollectPoint(50);  // battle levels 2 ... 6: levels 3 and 5 are taken
  EXPECT_EQ(player->battleLevel(), 6);
  EXPECT_EQ(player->level(), 1);
  player->DidCollectPoint(10);
  EXPECT_EQ(player->battleLevel(), 7);
  EXPECT_EQ(player->level(), 2);

  player->PrepareForBattle(9);  // more than there are: none left
  EXPECT_TRUE(player->assetUpgradeLevels.empty());
}

TEST_F(CharacterTest, TheAttackEndsAfterTheClipLengthAndTheClipEventSetsThePlayersState) {
  StartBattle();
  player->level(2);
  ASSERT_FLOAT_EQ(manager->GetAttackAnimDuration(2), AttackLength(2));
  // Both pointer states run through the same attack because only the clip's event looks at the
  // pointer; until then the state stays Run in either case.
  for (const bool pointerDown : {false, true}) {
    SCOPED_TRACE(pointerDown);
    Orvik::Config::isPointerDown(pointerDown);
    player->state(State::Run);
    // An animal touching the model: eaten in the physics step, which starts the attack.
    AddAnimal(player->transform()->position() + Vector3(0.0f, 1.0f, 0.8f), Orvik::Collectible::Type::Duck, nullptr);
    ASSERT_TRUE(TickUntil([&] { return player->isPlayingAttackAnim; }, 3));
    EXPECT_TRUE(player->animator->IsInState("Attack"));
    // The two waits bracket the end of the attack: 0.1 s before it the flag must still be set, and
    // after another 0.15 s, about 0.05 s past the end, it must be cleared.
    TickSeconds(AttackLength(2) - 0.1);
    EXPECT_TRUE(player->isPlayingAttackAnim);
    EXPECT_EQ(player->state(), State::Run);
    TickSeconds(0.15);
    EXPECT_FALSE(player->isPlayingAttackAnim);
    // "DidCompleteAttack" at the clip's end: Run while the pointer is down.
    EXPECT_EQ(player->state(), pointerDown ? State::Run : State::Idle);
    EXPECT_TRUE(player->animator->IsInState(pointerDown ? "Run" : "Idle"));
  }
}

TEST_F(CharacterTest, EatingAnAnimalStartsTheAttackOnce) {
  StartBattle();
  // Inside the trigger (it flees) but not touching the model yet.
  Orvik::Collectible* duck =
      AddAnimal(player->transform()->position() + Vector3(0.0f, 0.0f, 2.5f), Orvik::Collectible::Type::Duck, nullptr);
  Tick();
  ASSERT_EQ(duck->state(), State::Run);
  // The contact is delivered by hand, so there is exactly one, and the 4 points and the single
  // effect can be traced to it.
  player->SendCollisionEnter(duck->GetComponent<engine::Collider>());
  EXPECT_EQ(player->battleCollectedPoint(), 4);
  EXPECT_EQ(duck->state(), State::Die);
  EXPECT_TRUE(player->isPlayingAttackAnim);
  EXPECT_EQ(ActiveFx(BattleFX::CollectPoint), 1);
}

TEST_F(CharacterTest, AnAttackCutShortByDeactivationDoesNotLastIntoTheNextBattle) {
  StartBattle();
  // Starts the attack without any contact. Deactivation then stops the routine before it can
  // finish, so the next preparation has to clear the flag; a stale flag would make the character
  // look as if it were attacking in the new battle.
  player->StartRoutine(player->StartAttack());
  ASSERT_TRUE(player->isPlayingAttackAnim);
  player->gameObject()->SetActive(false);  // eliminated: its routines stop
  TickSeconds(1.0);
  player->PrepareForBattle(0);
  EXPECT_FALSE(player->isPlayingAttackAnim);
}

TEST_F(CharacterTest, AModelWithoutAnimatorGetsTheDefaultAttackLength) {
  // The model is registered before the battle starts, so that the manager reads its clip lengths
  // from this version without an animator.
  RegisterModel(3, /*withAnimator=*/false);
  StartBattle();
  EXPECT_FLOAT_EQ(manager->GetAttackAnimDuration(2), AttackLength(2));
  EXPECT_FLOAT_EQ(manager->GetAttackAnimDuration(3), 0.5f);
  // A model that was never created has no measured length either, and gets the same 0.5 s as one
  // without an animator.
  EXPECT_FLOAT_EQ(manager->GetAttackAnimDuration(kModelCount), 0.5f) << "never created";
}

TEST_F(CharacterTest, DieAndSurviveAreFinalUntilTheNextPreparation) {
  StartBattle();
  for (const State final : {State::Survive, State::Die}) {
    SCOPED_TRACE(static_cast<int>(final));
    // The preparation is what lifts a final state, so the second round can start from Idle
    // although the first one ended in Survive.
    player->PrepareForBattle(0);
    ASSERT_EQ(player->state(), State::Idle);
    player->state(State::Run);
    player->state(final);
    // The list contains the final state itself, which checks that setting it again is harmless,
    // and the other final state, which checks that Survive cannot turn into Die or the reverse.
    for (const State later : {State::Idle, State::Run, State::Die, State::Survive}) {
      player->state(later);
      EXPECT_EQ(player->state(), final);
    }
    EXPECT_FALSE(player->isAttackable());
    // Both states end the character's part in the battle, but differently: a survivor is frozen in
    // place and keeps its collider, while an eliminated one loses its collider and no longer
    // counts as alive.
    if (final == State::Survive) {
      EXPECT_EQ(player->rigidBody->constraints(), engine::RigidbodyConstraints::FreezeAll);
      EXPECT_TRUE(player->capsuleCollider->enabled());
    } else {
      EXPECT_FALSE(player->capsuleCollider->enabled());
      EXPECT_FALSE(player->isAlive());
    }
  }
  // The loop leaves the player in Die, so this shows that ResetState alone also leads out of a
  // final state.
  player->ResetState();
  EXPECT_EQ(player->state(), State::Idle);
}

TEST_F(CharacterTest, AStrongerCharacterEliminatesAWeakerOneAtTheFirstContact) {
  StartBattle();
  Orvik::Opponent* victim = Opponent(0);
  player->battleLevel(3);
  victim->battleLevel(2);
  // The victim's collected points decide what it drops: 17 become pieces of 7, 5 and 5.
  victim->battleCollectedPoint(17);
  victim->inScreen = true;
  engine::LogCapture log;
  Place(*victim, player->transform()->position() + Vector3(1.2f, 0.0f, 0.0f));
  // Checked right after the step of the contact, before the pieces move.
  ASSERT_TRUE(TickUntil([&] { return victim->state() == State::Die; }, 5));

  EXPECT_EQ(victim->state(), State::Die);
  EXPECT_FALSE(victim->gameObject()->activeSelf());
  // Of the four opponents one moves to the pool, and its rank goes with it: five ranks, the
  // player's included, become four.
  EXPECT_EQ(manager->opponents.size(), 3u);
  EXPECT_EQ(manager->opponentPool.size(), 1u);
  EXPECT_EQ(manager->ranks.size(), 4u);
  std::vector<int> points;
  for (const auto& piece : manager->characterPieces) points.push_back(piece->points);
  EXPECT_EQ(points, (std::vector<int>{7, 5, 5}));
  EXPECT_EQ(ActiveFx(BattleFX::Elimination), 1);
  EXPECT_EQ(CountSound(log, Sfx::Elimination), 1);
  EXPECT_EQ(player->state(), State::Idle);
  // Three opponents are still in play, so eliminating one must not report the battle as complete.
  EXPECT_TRUE(gameEvents.empty());
}

TEST_F(CharacterTest, EqualBattleLevelsTouchWithoutEffect) {
  StartBattle();
  // At a distance of 1.2 the two bodies touch, the same spacing at which a stronger character
  // eliminates a weaker one.
  Place(*Opponent(0), player->transform()->position() + Vector3(1.2f, 0.0f, 0.0f));
  Tick(2);
  EXPECT_EQ(Opponent(0)->state(), State::Run);
  EXPECT_EQ(player->state(), State::Idle);
  EXPECT_EQ(manager->opponents.size(), 4u);
}

TEST_F(CharacterTest, APairTouchingWhenOneRisesAboveTheOtherMeetsAsAtAFirstContact) {
  struct Case {
    const char* what;
    // The characters are looked up by function rather than stored as pointers, because each case
    // starts its own battle and the table is built before the first of them exists.
    std::function<Character*(CharacterTest&)> riser;
    std::function<Character*(CharacterTest&)> other;
    float apart;
    bool byPiece;
    bool eliminated;
  };
  const auto opponent = [](size_t i) { return [i](CharacterTest& t) -> Character* { return t.Opponent(i); }; };
  const auto thePlayer = [](CharacterTest& t) -> Character* { return t.player; };
  // The pairs cover each direction in which a rise can matter: opponent over opponent, player over
  // opponent and opponent over player. The last case has the same rise at 3 units, where the
  // bodies do not touch and nobody may be eliminated.
  const std::vector<Case> cases = {
      {"an opponent over an opponent", opponent(0), opponent(1), 1.2f, false, true},
      {"the player over an opponent, by a piece", thePlayer, opponent(0), 1.2f, true, true},
      {"an opponent over the player", opponent(2), thePlayer, 1.2f, false, true},
      {"three units apart", opponent(0), opponent(1), 3.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBattle();
    Character* riser = c.riser(*this);
    Character* other = c.other(*this);
    Place(*other, riser->transform()->position() + Vector3(c.apart, 0.0f, 0.0f));
    // The contact has to begin before the rise. A meeting judged only at the moment of first
    // contact would leave this pair standing together unharmed after one of them has grown
    // stronger.
    Tick(2);  // the contact begins between equals
    ASSERT_TRUE(other->isAttackable()) << "equals touch without effect";
    ASSERT_EQ(riser->battleLevel(), other->battleLevel());

    if (c.byPiece) {
      // Everything eaten here is created at a height of 50, far from the pair, so that nobody else
      // touches it first.
      manager->CreateCharacterPiece(Vector3(0.0f, 50.0f, 0.0f), 10);
      Orvik::CharacterPiece* piece = manager->characterPieces.front().get();
      // 10 points would be split into pieces of 5, too few for a level-up. Raising this piece to
      // 10 meets the target with one bite.
      piece->points = 10;
      riser->DidCollect(piece);
    } else {
      riser->DidCollect(AddAnimal(Vector3(0.0f, 50.0f, 0.0f), Orvik::Collectible::Type::Cow, nullptr));
    }

    ASSERT_GT(riser->battleLevel(), other->battleLevel());
    EXPECT_EQ(other->state() == State::Die, c.eliminated);
    EXPECT_TRUE(riser->isAttackable());
    // Only the player's elimination ends the battle, so the event is expected in the third case
    // alone.
    EXPECT_EQ(CountEvents(Orvik::GameEventType::BattleComplete), c.eliminated && other == player ? 1 : 0);
    // Takes the scene down before the next case starts a battle of its own.
    scene.reset();
  }
}

TEST_F(CharacterTest, ThePlayerTouchingAStrongerOpponentIsEliminated) {
  StartBattle();
  Orvik::Opponent* hunter = Opponent(1);
  hunter->battleLevel(3);
  // Choosing a target works in both directions: the hunter records the player, and the player
  // records the hunter as its chaser.
  hunter->combatTarget(player);
  ASSERT_EQ(player->chaser.get(), hunter);
  engine::LogCapture log;
  Place(*hunter, player->transform()->position() + Vector3(0.0f, 0.0f, 1.2f));
  ASSERT_TRUE(TickUntil([&] { return player->state() == State::Die; }, 5));

  EXPECT_EQ(player->state(), State::Die);
  EXPECT_FALSE(player->gameObject()->activeSelf());
  EXPECT_EQ(CountEvents(Orvik::GameEventType::BattleComplete), 1);
  EXPECT_EQ(CountSound(log, Sfx::LoseBattle), 1);
  // The hunter must let go of an eliminated target and keep running; otherwise it would go on
  // chasing an inactive character.
  EXPECT_EQ(hunter->combatTarget(), nullptr);
  EXPECT_EQ(hunter->state(), State::Run);
  EXPECT_EQ(manager->opponents.size(), 4u);
}

TEST_F(CharacterTest, AnAnimalIsEatenOnceWhenTwoCharactersTouchItInOneStep) {
  StartBattle();
  Orvik::Opponent* opponent = Opponent(0);
  // The cow stands apart from both characters, so the tick brings no contact and the two calls
  // below are the only ones.
  Orvik::Collectible* cow = AddAnimal(Vector3(0.0f, 5.0f, 0.0f), Orvik::Collectible::Type::Cow, nullptr);
  Tick();
  engine::Collider* cowCollider = cow->GetComponent<engine::Collider>();
  // Both contacts of one physics step, in delivery order.
  player->SendCollisionEnter(cowCollider);
  opponent->SendCollisionEnter(cowCollider);

  // The first contact takes all 25 points. The second finds the cow already eaten and must give no
  // points, no attack and no second effect.
  EXPECT_EQ(player->battleCollectedPoint(), 25);
  EXPECT_EQ(opponent->battleCollectedPoint(), 0);
  EXPECT_FALSE(opponent->isPlayingAttackAnim);
  EXPECT_EQ(ActiveFx(BattleFX::CollectPoint), 1);
}

TEST_F(CharacterTest, APieceTouchedTwicePaysOnce) {
  StartBattle();
  // 12 / 5 gives two pieces, and 12 splits evenly into 6 and 6, so a single payment shows as 6 and
  // a double one would not.
  manager->CreateCharacterPiece(Vector3(0.0f, 30.0f, 0.0f), 12);
  ASSERT_EQ(manager->characterPieces.size(), 2u);
  Orvik::CharacterPiece* piece = manager->characterPieces.front().get();
  engine::Collider* pieceCollider = piece->GetComponent<engine::Collider>();
  engine::LogCapture log;
  player->SendCollisionEnter(pieceCollider);
  // The eaten piece is pooled rather than destroyed, which is why its collider can still be
  // delivered to a second character.
  Opponent(0)->SendCollisionEnter(pieceCollider);
  EXPECT_EQ(player->battleCollectedPoint(), 6);
  EXPECT_EQ(Opponent(0)->battleCollectedPoint(), 0);
  EXPECT_EQ(manager->characterPieces.size(), 1u);
  EXPECT_EQ(CountSound(log, Sfx::CollectPiece), 1);
}

TEST_F(CharacterTest, ACharacterInSurviveOrDieEatsNoPiece) {
  StartBattle();
  manager->CreateCharacterPiece(Vector3(0.0f, 30.0f, 0.0f), 12);
  ASSERT_EQ(manager->characterPieces.size(), 2u);
  Orvik::CharacterPiece* piece = manager->characterPieces.front().get();
  engine::Collider* pieceCollider = piece->GetComponent<engine::Collider>();
  for (const State final : {State::Survive, State::Die}) {
    SCOPED_TRACE(static_cast<int>(final));
    // Sets the character back to Idle first, since Survive from the first round would otherwise
    // refuse the change to Die.
    player->PrepareForBattle(0);
    player->state(final);
    player->SendCollisionEnter(pieceCollider);
    EXPECT_EQ(player->battleCollectedPoint(), 0);
    // The refused piece keeps its points and stays in play, so another character can still eat it.
    EXPECT_EQ(piece->points, 6);
    EXPECT_EQ(manager->characterPieces.size(), 2u);
  }
}

TEST_F(CharacterTest, AStandingAnimalInTheTriggerFleesAndAnOpponentOnItsIslandNoticesIt) {
  StartBattle();
  Orvik::Opponent* opponent = Opponent(0);
  Orvik::Island* island = opponent->currentIsland();
  ASSERT_NE(island, nullptr);
  Orvik::Collectible* duck =
      AddAnimal(opponent->transform()->position() + Vector3(2.0f, 0.0f, 0.0f), Orvik::Collectible::Type::Duck, island);
  Tick(2);
  EXPECT_EQ(duck->state(), State::Run);
  // The duck flees from the character whose trigger it stands in. The same trigger puts it on the
  // opponent's list of detected animals, from which the target is taken.
  EXPECT_EQ(duck->chaser.get(), opponent->transform());
  ASSERT_EQ(opponent->detectedCollectibles.size(), 1u);
  EXPECT_EQ(opponent->targetCollectible(), duck);

  // Clean-up pools the animals without a trigger exit: the opponent forgets them.
  manager->PostBattleCleanUp();
  EXPECT_TRUE(opponent->detectedCollectibles.empty());
}

TEST_F(CharacterTest, TheSeaCheckMovesTheBodyAndTheIslandMembership) {
  StartBattle();
  Orvik::Island* home = player->currentIsland();
  ASSERT_NE(home, nullptr);
  // An island with nothing left on it counts as wasted and is not joined. The duck keeps the home
  // island joinable for the return from the sea further down.
  AddAnimal(home->transform()->position() + Vector3(5.0f, 0.0f, 5.0f), Orvik::Collectible::Type::Duck, home);
  ASSERT_TRUE(player->onIsland);

  Place(*player, Vector3(0.0f, 0.0f, 0.0f));  // the lagoon
  player->CheckSea();
  EXPECT_FALSE(player->onIsland);
  EXPECT_EQ(player->currentIsland(), nullptr);
  EXPECT_TRUE(home->characters.empty());
  // The body glides to its new height instead of jumping, so the check waits 0.3 s for it to
  // arrive. Entry 0 of the positions is the height in the sea, entry 1 the height on land.
  TickSeconds(0.3);
  EXPECT_FLOAT_EQ(player->body->localPosition().y, table.bodyVerticalPositions[0].y);

  Place(*player, home->transform()->position());
  player->CheckSea();
  EXPECT_TRUE(player->onIsland);
  EXPECT_EQ(player->currentIsland(), home);
  TickSeconds(0.3);
  EXPECT_FLOAT_EQ(player->body->localPosition().y, table.bodyVerticalPositions[1].y);

  // Straight onto another island, without the sea: nothing changes.
  Orvik::Island* other = islands[0] == home ? islands[1] : islands[0];
  Place(*player, other->transform()->position());
  player->CheckSea();
  // Membership changes only when the check finds a change between sea and land. On this direct
  // move the character was on land before and after, so it still belongs to its old island.
  EXPECT_EQ(player->currentIsland(), home);

  // Coming out of the sea onto an island with nothing left on it.
  Place(*player, Vector3(0.0f, 0.0f, 0.0f));
  player->CheckSea();
  Place(*player, other->transform()->position());
  player->CheckSea();
  EXPECT_TRUE(player->onIsland);
  EXPECT_EQ(player->currentIsland(), nullptr) << "a wasted island is not joined";
}

TEST_F(CharacterTest, ARankPassingHalfOfAllPointsStartsTheCountdownOnce) {
  LoadBattle([&] {
    // The timer starts hidden, so that finding it active later proves that a countdown was
    // started.
    engine::GameObject* timer = engine::GameObject::Create("BattleTimer");
    manager->battleTimer = timer->AddComponent<Orvik::BattleTimer>();
    timer->SetActive(false);
  });
  gamification->battleStartTime = 1.0f;  // a countdown starts only while the battle runs
  Character::Rank rank;
  rank.collectedPoints(10);
  // Without a total the share is 0, which avoids a division by zero.
  EXPECT_FLOAT_EQ(rank.percent, 0.0f) << "no total";

  rank.totalPoints = 20;
  rank.value = 1;
  // 10 of 20 is exactly 50 percent and not yet a win; the share has to exceed half. One more point
  // makes 55 percent and starts the countdown.
  rank.collectedPoints(10);
  EXPECT_FLOAT_EQ(rank.percent, 50.0f);
  EXPECT_FALSE(rank.isWinner);
  EXPECT_FALSE(manager->battleTimer->gameObject()->activeSelf());
  EXPECT_TRUE(rank.shallShowCrown());

  rank.collectedPoints(11);
  EXPECT_TRUE(rank.isWinner);
  EXPECT_TRUE(manager->battleTimer->isActive());
  EXPECT_EQ(manager->battleTimer->currentSeconds, 30);

  // Hidden by hand, so a timer that is active again could only come from a second start. The rank
  // then drops to 25 percent and climbs to 75, passing half once more.
  manager->battleTimer->Hide();
  rank.collectedPoints(5);
  rank.collectedPoints(15);
  EXPECT_FALSE(manager->battleTimer->isActive()) << "a later pass starts nothing";
}

// Counts the point bookings of one gain, the overflow calls included, and
// stops passing them on past a bound: a booking that never ends fails here
// instead of hanging the suite.
class CountingCharacter : public Orvik::Character {
 public:
  static constexpr int kMaxCalls = 50;
  int calls = 0;
  // Character's own overflow calls are virtual and therefore arrive here too, which is what lets
  // the counter see every step of one gain.
  void DidCollectPoint(int point) override {
    if (++calls > kMaxCalls) return;
    Character::DidCollectPoint(point);
  }
};

// Uses the plain game scene without battle settings, so there is no Gamification instance to
// supply target points.
class CharacterWithoutSettingsTest : public OrvikTest::GameTestScene {};

TEST_F(CharacterWithoutSettingsTest, PointsWithoutATableCountButRaiseNoLevel) {
  CountingCharacter* character = nullptr;
  LoadScene([&](engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create("Loner");
    character = root->AddComponent<CountingCharacter>();
    character->side = Character::Side::Player;
  });
  ASSERT_EQ(Orvik::Gamification::Instance, nullptr);
  character->battleLevel(1);
  engine::LogCapture log;

  character->DidCollectPoint(25);

  // With no target to subtract, the points must be booked in a single call. Treating the missing
  // target as 0 would let 25 points overflow again and again without getting smaller.
  EXPECT_EQ(character->calls, 1);
  EXPECT_EQ(character->battleLevel(), 1);
  EXPECT_EQ(character->battleCollectedPoint(), 25);
  EXPECT_EQ(character->rank.collectedPoints(), 25);
  // The whole list is compared, so a second error message would fail the test as well.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{
                "Character Loner: no target points for battle level 1; 25 points are booked without a level-up"});
}

}  // namespace
