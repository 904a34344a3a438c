/*
 * Tests an island's geometry and its bookkeeping. The ground mesh becomes a rim of world points,
 * the rim becomes rings of follow points, and GetFollowPoint hands these out in turn unless pieces
 * lie on the island. Registering and unregistering animals and pieces moves the point totals, from
 * which the collection rate and the wasted state are read. Characters register too, and a newcomer
 * may become the target of one already there. Islands are loaded inside LoadWorld and ticked once
 * before their rim is read.
 */
#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "game/battle/characters/Character.h"
#include "game/battle/world/CharacterPiece.h"
#include "game/battle/world/Collectible.h"
#include "game/battle/world/Island.h"
#include "tests/game/battle/world/WorldTestScene.h"

namespace {

using engine::Vector3;
using Orvik::Island;
using OrvikTest::Near;

class IslandTest : public OrvikTest::WorldTestScene {
 protected:
  // A square island of side 16 around (20, 0, 0): four rim vertices at height
  // 0.2, listed so that the chain runs (-8, 8), (8, 8), (8, -8), (-8, -8).
  Island* AddSquareIsland() {
    Island* island = AddBareIsland("Square", Vector3(20.0f, 0.0f, 0.0f));
    // The two triangles share the diagonal from vertex 0 to vertex 1. Vertex 2 is listed after
    // vertex 1, so the rim chain has to reorder them: from (-8, 8) the corners (8, 8) and (-8, -8)
    // are both 16 away, and the one listed first is taken.
    AddGround(*island, {{-8.0f, 0.2f, 8.0f}, {8.0f, 0.2f, -8.0f}, {8.0f, 0.2f, 8.0f}, {-8.0f, 0.2f, -8.0f}},
              {0, 2, 1, 0, 1, 3});
    return island;
  }

  // Lets two point lists be compared without regard to order; the match is still exact in each
  // coordinate, so it suits copies of the same points and not recomputed ones.
  static std::vector<Vector3> Sorted(std::vector<Vector3> points) {
    std::sort(points.begin(), points.end(),
              [](const Vector3& a, const Vector3& b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); });
    return points;
  }

  // The piece is not registered on any island; tests do that themselves, after its points are set,
  // because registration reads them.
  static Orvik::CharacterPiece* MakePiece(int points, Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create("Piece");
    object->transform()->position(position);
    Orvik::CharacterPiece* piece = object->AddComponent<Orvik::CharacterPiece>();
    piece->points = points;
    return piece;
  }

  // The type must be set before the animal is registered, as it decides how many points are
  // booked. The test has to name that type in SetAnimals.
  static Orvik::Collectible* MakeAnimal(Type type) {
    Orvik::Collectible* animal = engine::GameObject::Create("Animal")->AddComponent<Orvik::Collectible>();
    animal->type = type;
    return animal;
  }
};

TEST_F(IslandTest, RimKeepsWorldPointsAboveZeroOnceAsANearestNeighbourChain) {
  Island* island = nullptr;
  LoadWorld([&] {
    island = AddBareIsland("Rim", Vector3(10.0f, 0.0f, 0.0f));
    engine::GameObject* ground = AddGround(*island,
                                           {
                                               {0.0f, 0.5f, 0.0f},   // A
                                               {2.0f, 0.5f, 2.0f},   // C
                                               {1.0f, 0.25f, 1.0f},  // world height exactly 0: dropped
                                               {2.0f, 0.5f, 0.0f},   // B
                                               {0.0f, 0.5f, 0.0f},   // A again: dropped
                                               {0.0f, 0.5f, 2.0f},   // D
                                               {1.0f, -1.0f, 1.0f},  // below the sea: dropped
                                           },
                                           {});
    // The offset and scale make local and world points differ, so the filter has to work on world
    // height: 0.5 becomes 0.25 and stays, 0.25 becomes 0 and goes. Likewise B's local x of 2
    // becomes 10 + 2 * 2 = 14.
    ground->transform()->localPosition(Vector3(0.0f, -0.25f, 0.0f));
    ground->transform()->localScale(Vector3(2.0f, 1.0f, 2.0f));
  });
  Tick();

  // From A, B and D are equally near; B comes first among the rest.
  const std::vector<Vector3> expected{
      {10.0f, 0.25f, 0.0f}, {14.0f, 0.25f, 0.0f}, {14.0f, 0.25f, 4.0f}, {10.0f, 0.25f, 4.0f}};
  // Fatal on purpose: the loop below indexes the rim by the expected size.
  ASSERT_EQ(island->edgeFollowPoints.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(Near(island->edgeFollowPoints[i], expected[i])) << "rim point " << i;
  }
}

TEST_F(IslandTest, SortFollowPointsAlwaysTakesTheNearestRemainingPoint) {
  const std::vector<Vector3> chain = Island::SortFollowPoints({{0, 0, 0}, {5, 0, 0}, {1, 0, 0}, {3, 0, 0}, {-1, 0, 0}});
  // From 0: 1 and -1 tie, 1 is met first; then 3 (2 away) before -1 (2 away, later); then 5, then -1.
  EXPECT_EQ(chain, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {5, 0, 0}, {-1, 0, 0}}));
  EXPECT_TRUE(Island::SortFollowPoints({}).empty());
}

TEST_F(IslandTest, FollowPointsCycleThroughThreeRingsThenTheirShuffle) {
  Island* island = nullptr;
  LoadWorld([&] { island = AddSquareIsland(); });
  Tick();
  // A copy, so the expected rings are computed from the rim as it was before any request.
  const std::vector<Vector3> rim = island->edgeFollowPoints;
  ASSERT_EQ(rim.size(), 4u);
  EXPECT_TRUE(island->followPointList.empty()) << "built on the first request only";

  const Vector3 center = island->centerPoint->position();
  std::vector<Vector3> rings;
  // Each ring is the whole rim drawn 2, 4 or 5 units towards the centre, and the rings follow one
  // another, which gives 3 * 4 = 12 points in order.
  for (float inset : {2.0f, 4.0f, 5.0f}) {
    for (const Vector3& point : rim) rings.push_back(point - inset * engine::Normalized(point - center));
  }

  std::vector<Vector3> answers;
  // One full cycle is 24 requests: the 12 ring points, then the same 12 shuffled. The 25th shows
  // the wrap-around.
  for (int i = 0; i < 6 * 4 + 1; ++i) answers.push_back(island->GetFollowPoint());
  EXPECT_EQ(island->followPointList.size(), 24u);

  for (size_t i = 0; i < rings.size(); ++i) EXPECT_TRUE(Near(answers[i], rings[i])) << "request " << i;
  const std::vector<Vector3> shuffledHalf(answers.begin() + 12, answers.begin() + 24);
  // The shuffled order is unknown, but the second half must hold the same points as the first,
  // none lost or doubled.
  EXPECT_EQ(Sorted(shuffledHalf), Sorted(std::vector<Vector3>(answers.begin(), answers.begin() + 12)));
  EXPECT_EQ(answers[24], answers[0]) << "the 6k+1-th request starts the cycle again";
}

TEST_F(IslandTest, ARimPointAtTheCentreStaysItselfInEveryRing) {
  Island* island = nullptr;
  LoadWorld([&] { island = AddSquareIsland(); });
  Tick();
  const Vector3 first = island->edgeFollowPoints.front();
  // Has to happen before the first request, which builds the rings. The direction from the centre
  // to this rim point then has zero length, and the inset must leave the point where it is instead
  // of producing invalid coordinates.
  island->centerPoint->position(first);

  island->GetFollowPoint();
  for (size_t ring = 0; ring < 3; ++ring) {
    // The first request moved entry 0 to the end: ring r's first point sits at 4r - 1.
    const size_t index = ring == 0 ? island->followPointList.size() - 1 : ring * 4 - 1;
    EXPECT_EQ(island->followPointList[index], first) << "ring " << ring;
  }
}

TEST_F(IslandTest, PiecesOnTheIslandAreFollowedAndTheCycleWaits) {
  Island* island = nullptr;
  LoadWorld([&] { island = AddSquareIsland(); });
  Tick();
  Orvik::CharacterPiece* near = MakePiece(4, Vector3(18.0f, 0.3f, 1.0f));
  Orvik::CharacterPiece* far = MakePiece(2, Vector3(24.0f, 0.3f, -3.0f));
  island->RegisterCharacterPiece(near);
  island->RegisterCharacterPiece(far);

  bool sawNear = false;
  bool sawFar = false;
  // The piece is picked anew on each request, so forty requests give both a chance to appear; the
  // assertion inside also rules out any ring point while pieces are present.
  for (int i = 0; i < 40; ++i) {
    const Vector3 point = island->GetFollowPoint();
    sawNear = sawNear || point == near->transform()->position();
    sawFar = sawFar || point == far->transform()->position();
    ASSERT_TRUE(point == near->transform()->position() || point == far->transform()->position());
  }
  EXPECT_TRUE(sawNear && sawFar);

  // With the last piece gone the ring cycle takes over again. Its first answer must be the first
  // point of the outermost ring, since none of the forty requests may have used up an entry.
  island->UnregisterCharacterPiece(near);
  island->UnregisterCharacterPiece(far);
  const Vector3 center = island->centerPoint->position();
  const Vector3 rim = island->edgeFollowPoints.front();
  EXPECT_TRUE(Near(island->GetFollowPoint(), rim - 2.0f * engine::Normalized(rim - center)))
      << "the cycle did not advance while pieces were followed";
}

TEST_F(IslandTest, AnIslandWithoutGroundHasNoRimAndSendsToItsArrivalPoint) {
  Island* island = nullptr;
  LoadWorld([&] { island = AddBareIsland("Bare", Vector3(5.0f, 0.0f, 5.0f)); });
  Tick();
  EXPECT_TRUE(island->edgeFollowPoints.empty());

  // Opened only now, so that the single error counted is the one from GetFollowPoint and not from
  // loading the scene.
  engine::LogCapture log;
  EXPECT_EQ(island->GetFollowPoint(), island->spawnPoint->position());
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(IslandTest, PointsPutOnAndEatenOnTheIslandAreBooked) {
  SetAnimals({{Type::Goat, 1}, {Type::Cow, 1}});
  Island* island = nullptr;
  LoadWorld([&] { island = AddSquareIsland(); });
  Tick();
  Orvik::Collectible* goat = MakeAnimal(Type::Goat);  // 3 points
  Orvik::Collectible* cow = MakeAnimal(Type::Cow);    // 5 points

  island->RegisterCollectible(goat);
  // Registering twice must not book twice: the total is 3 + 5 = 8, not 11.
  island->RegisterCollectible(goat);
  island->RegisterCollectible(cow);
  EXPECT_EQ(island->collectibles.size(), 2u);
  EXPECT_EQ(island->totalPoints, 8);
  EXPECT_EQ(goat->currentIsland(), island);

  Orvik::CharacterPiece* piece = MakePiece(4, Vector3(20.0f, 0.3f, 0.0f));
  Orvik::CharacterPiece* worthless = MakePiece(0, Vector3(20.0f, 0.3f, 0.0f));
  island->RegisterCharacterPiece(piece);
  island->RegisterCharacterPiece(piece);
  // A piece without points is not filed at all, so the list stays at one and the total at 8 + 4 =
  // 12.
  island->RegisterCharacterPiece(worthless);
  EXPECT_EQ(island->characterPieces.size(), 1u);
  EXPECT_EQ(island->totalPoints, 12);

  island->UnregisterCollectible(goat);
  // The goat is already off the island, so this call must leave the collected points at 3.
  island->UnregisterCollectible(goat);
  EXPECT_EQ(island->collectedPoints, 3);
  EXPECT_FLOAT_EQ(island->collectionRate(), 3.0f / 12.0f);
  EXPECT_EQ(goat->currentIsland(), nullptr);

  // A piece that slides off takes its points away; an eaten one leaves them.
  island->UnregisterCharacterPiece(piece);
  EXPECT_EQ(island->totalPoints, 8);
  Orvik::CharacterPiece* eaten = MakePiece(2, Vector3(20.0f, 0.3f, 0.0f));
  island->RegisterCharacterPiece(eaten);
  // The order is the rule here: the points are cleared before the piece is unregistered, because
  // unregistering subtracts what the piece still holds. The total stays at 8 + 2 = 10 while the
  // handler raises the collected points from 3 to 5, a rate of one half.
  eaten->points = 0;
  island->PointCollectionHandler(2);
  island->UnregisterCharacterPiece(eaten);
  EXPECT_EQ(island->totalPoints, 10);
  EXPECT_EQ(island->collectedPoints, 5);
  EXPECT_FALSE(island->lowPopulation());

  // The cow brings the collected points to 5 + 5 = 10 of 10. No animal or piece is left either, so
  // the island is now wasted as well as low.
  island->UnregisterCollectible(cow);
  EXPECT_FLOAT_EQ(island->collectionRate(), 1.0f);
  EXPECT_TRUE(island->lowPopulation());
  EXPECT_TRUE(island->isWasted());

  island->PostBattleCleanUp();
  EXPECT_EQ(island->totalPoints, 0);
  EXPECT_EQ(island->collectedPoints, 0);
  EXPECT_EQ(island->collectionRate(), 0.0f);
  island->RegisterCollectible(goat);
  island->RegisterCollectible(cow);
  // Goat and cow make a new total of 8 and only the cow is eaten. Points left from the battle
  // before would spoil the 5/8.
  island->UnregisterCollectible(cow);
  EXPECT_FLOAT_EQ(island->collectionRate(), 5.0f / 8.0f) << "the next battle counts from 0 again";
}

TEST_F(IslandTest, AWastedIslandDropsItsCharactersWhoKeepTheirIsland) {
  SetAnimals({{Type::Duck, 1}});
  Island* island = nullptr;
  LoadWorld([&] { island = AddSquareIsland(); });
  Tick();
  Orvik::Collectible* duck = MakeAnimal(Type::Duck);
  Orvik::CharacterPiece* piece = MakePiece(3, Vector3(20.0f, 0.3f, 0.0f));
  island->RegisterCollectible(duck);
  island->RegisterCharacterPiece(piece);
  Orvik::Character* first = engine::GameObject::Create("First")->AddComponent<Orvik::Character>();
  Orvik::Character* second = engine::GameObject::Create("Second")->AddComponent<Orvik::Character>();
  // Setting the character's island also enters it in the island's list, as the size below
  // confirms.
  first->currentIsland(island);
  second->currentIsland(island);
  ASSERT_EQ(island->characters.size(), 2u);

  // The piece is eaten as a character eats it: points cleared, booked, then unregistered.
  piece->points = 0;
  island->PointCollectionHandler(3);
  island->UnregisterCharacterPiece(piece);
  EXPECT_EQ(island->characters.size(), 2u) << "the duck is still here";

  // The duck was the last thing to eat, so removing it empties the character list. The link is cut
  // on the island's side only: each character still points to the island.
  island->UnregisterCollectible(duck);
  EXPECT_TRUE(island->isWasted());
  EXPECT_TRUE(island->characters.empty());
  EXPECT_EQ(first->currentIsland(), island);
}

TEST_F(IslandTest, ANewcomerBecomesTheTargetOfStrongerOpponentsWithoutOne) {
  Island* island = nullptr;
  LoadWorld([&] { island = AddSquareIsland(); });
  Tick();
  const auto make = [](const char* name, Orvik::Character::Side side, int battleLevel) {
    // The level is set before registration, since that is when the newcomer is compared with those
    // already there.
    Orvik::Character* character = engine::GameObject::Create(name)->AddComponent<Orvik::Character>();
    character->side = side;
    character->battleLevel(battleLevel);
    return character;
  };
  Orvik::Character* hunter = make("Hunter", Orvik::Character::Side::Opponent, 3);
  Orvik::Character* busy = make("Busy", Orvik::Character::Side::Opponent, 4);
  Orvik::Character* prey = make("Prey", Orvik::Character::Side::Opponent, 1);
  Orvik::Character* weak = make("Weak", Orvik::Character::Side::Opponent, 1);
  Orvik::Character* strongPlayer = make("Player", Orvik::Character::Side::Player, 5);
  // The prey is never registered on the island; it only keeps this opponent occupied.
  busy->combatTarget(prey);

  // Hunter, busy and player arrive in rising level, 3, 4 and 5, so none of them meets a stronger
  // opponent. The weak one, level 1, is the first newcomer that can be given to anybody as a
  // target.
  island->RegisterCharacter(hunter);
  island->RegisterCharacter(busy);
  island->RegisterCharacter(strongPlayer);
  island->RegisterCharacter(weak);
  // The repeated registration adds no second entry, hence four characters and not five.
  island->RegisterCharacter(weak);

  EXPECT_EQ(island->characters.size(), 4u);
  EXPECT_EQ(hunter->combatTarget(), weak);
  EXPECT_EQ(weak->chaser.get(), hunter);
  EXPECT_EQ(busy->combatTarget(), prey) << "an opponent with a target keeps it";
  EXPECT_EQ(strongPlayer->combatTarget(), nullptr) << "only opponents are given targets";

  // The first other character with a lower battle level, whatever its side.
  EXPECT_EQ(island->GetCombatTargetFor(busy), hunter);
  EXPECT_EQ(island->GetCombatTargetFor(strongPlayer), hunter);
  // Nobody on the island is below level 1, so there is no target; an equal level would not do
  // either.
  EXPECT_EQ(island->GetCombatTargetFor(weak), nullptr);

  island->UnregisterCharacter(hunter);
  // Unregistering somebody who has already left does nothing. The search for the busy opponent
  // then passes over the player, whose 5 is above its 4, and ends at the weak one.
  island->UnregisterCharacter(hunter);
  EXPECT_EQ(island->characters.size(), 3u);
  EXPECT_EQ(island->GetCombatTargetFor(busy), weak);

  // Only those on the island now are offered the next newcomer: the hunter
  // that left, free again, is not.
  hunter->combatTarget(nullptr);
  Orvik::Character* late = make("Late", Orvik::Character::Side::Opponent, 0);
  island->RegisterCharacter(late);
  EXPECT_EQ(hunter->combatTarget(), nullptr);
}

}  // namespace
