/*
 * Follows an eliminated character's points through their life as pieces: split into pieces, thrown
 * out from the pool, landed on an island or in the sea, then eaten or removed. The manager keeps
 * each piece in play in characterPieces, and one that lies in the sea is listed in seaPieces as
 * well, so both lists have to agree after each step. Table values must be set and applied before
 * the battle is loaded. The tests on landing tick the physics, while the search for the nearest
 * sea piece registers its pieces by hand to fix their distances.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/world/CharacterPiece.h"
#include "game/battle/world/Island.h"
#include "tests/game/battle/characters/CharacterTestScene.h"

namespace {

using engine::Vector3;

class CharacterPieceTest : public OrvikTest::CharacterTestScene {
 protected:
  // Keeps the manager's order, since the expected lists depend on which piece comes first and
  // carries the remainder.
  std::vector<int> PiecePoints() const {
    std::vector<int> points;
    for (const auto& piece : manager->characterPieces) points.push_back(piece->points);
    return points;
  }

  // Ticks until every piece in play has come to lie on an island or in the sea.
  bool TickUntilLanded(Orvik::Island* island) {
    return TickUntil(
        [&] {
          // With no piece in play the loop finds nothing to wait for and the condition holds at
          // once, so callers check the number of pieces separately.
          for (const auto& piece : manager->characterPieces) {
            const bool inSea = std::find(manager->seaPieces.begin(), manager->seaPieces.end(), piece.get()) !=
                               manager->seaPieces.end();
            if (piece->currentIsland() != island && !inSea) return false;
          }
          return true;
        },
        300);
  }
};

TEST_F(CharacterPieceTest, PointsAreSplitOverTheCountTheSettingsAllow) {
  struct Case {
    int points;
    int piecePoint;
    int minCount;
    int maxCount;
    std::vector<int> expected;
  };
  // The count is points / piecePoint, held between the two limits, and the first piece takes the
  // remainder. For 17 points: 17 / 5 = 3 pieces of 5, and the 2 left over make the first one 7.
  // For 3 points: 3 / 5 = 0 is raised to 2 pieces of 1, plus 1 on the first. For 100 points: 20
  // pieces are cut to 6 of 16, and the remaining 4 make the first one 20.
  const std::vector<Case> cases = {
      {17, 5, 2, 6, {7, 5, 5}},
      {3, 5, 2, 6, {2, 1}},
      {0, 5, 0, 6, {}},
      {100, 5, 2, 6, {20, 16, 16, 16, 16, 16}},  // capped at the maximum
      {12, 5, 4, 3, {3, 3, 3, 3}},               // an empty range: the minimum wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    table.piecePoint = c.piecePoint;
    table.minPieceCount = c.minCount;
    table.maxPieceCount = c.maxCount;
    ApplyTable();
    // A battle is loaded for each case because PiecePoints reads every piece in play; pieces left
    // from the case before would spoil the comparison.
    LoadBattle();
    Warm();
    manager->CreateCharacterPiece(Vector3(0.0f, 20.0f, 0.0f), c.points);
    EXPECT_EQ(PiecePoints(), c.expected);
  }
}

TEST_F(CharacterPieceTest, PiecesFlyOutAboveTheEliminatedCharacterFromThePool) {
  LoadBattle();
  Warm();
  const size_t pooled = manager->characterPiecePool.size();
  const Vector3 origin(3.0f, 20.0f, -4.0f);
  manager->CreateCharacterPiece(origin, 17);
  EXPECT_EQ(manager->characterPiecePool.size(), pooled - 3);
  for (const auto& piece : manager->characterPieces) {
    const Vector3 offset = piece->transform()->position() - origin;
    // Each piece starts on a sphere of radius 2 around the origin, so offset.y / 2 is the sine of
    // its angle above the horizontal. The bound 1 / sqrt(3) = 0.577 belongs to about 35.3 degrees.
    EXPECT_NEAR(engine::Magnitude(offset), 2.0f, 1e-4f);
    // At least about 35 degrees above the horizontal.
    EXPECT_GE(offset.y / 2.0f, 1.0f / std::sqrt(3.0f) - 1e-4f);
    EXPECT_TRUE(piece->gameObject()->activeSelf());
    EXPECT_EQ(piece->transform()->parent(), manager->transform());
  }
  // More pieces than the pool holds are made on demand.
  manager->CreateCharacterPiece(origin, 1000);
  manager->CreateCharacterPiece(origin, 1000);
  manager->CreateCharacterPiece(origin, 1000);
  EXPECT_EQ(manager->characterPieces.size(), 3u + 18u);
  EXPECT_TRUE(manager->characterPiecePool.empty());
}

TEST_F(CharacterPieceTest, PiecesLandOnAnIslandAndOneThatFallsIntoTheSeaTakesItsPointsAway) {
  Orvik::Island* island = nullptr;
  LoadBattle([&] { island = AddIsland("Rock", {30.0f, 0.0f, 0.0f}); });
  Warm();
  manager->CreateCharacterPiece(Vector3(30.0f, 1.0f, 0.0f), 17);
  ASSERT_TRUE(TickUntilLanded(island));
  EXPECT_EQ(island->characterPieces.size(), 3u);
  EXPECT_EQ(island->totalPoints, 17);
  EXPECT_FALSE(island->isWasted());
  EXPECT_TRUE(manager->seaPieces.empty());

  // One bounces off into the sea.
  Orvik::CharacterPiece* piece = manager->characterPieces.front().get();
  // The front piece carries the remainder, 7 of the 17 points. Moved 30 units away from the
  // island's centre it drops into the sea, and the island's total falls to 17 - 7 = 10.
  piece->transform()->position(Vector3(60.0f, 2.0f, 0.0f));
  ASSERT_TRUE(TickUntil([&] { return !manager->seaPieces.empty(); }, 300));
  EXPECT_EQ(manager->seaPieces.front().get(), piece);
  EXPECT_EQ(piece->currentIsland(), nullptr);
  EXPECT_EQ(island->characterPieces.size(), 2u);
  EXPECT_EQ(island->totalPoints, 10);
  EXPECT_LT(engine::Magnitude(piece->GetComponent<engine::Rigidbody>()->velocity()), 1e-3f) << "it floats";

  // Eaten: pooled, and its points booked on the island it lay on.
  Orvik::CharacterPiece* onIsland = manager->characterPieces.back().get();
  player->battleLevel(1);
  player->DidCollect(onIsland);
  EXPECT_EQ(player->battleCollectedPoint(), 5);
  EXPECT_EQ(island->collectedPoints, 5);
  EXPECT_EQ(onIsland->currentIsland(), nullptr);
  EXPECT_FALSE(onIsland->gameObject()->activeSelf());
  EXPECT_EQ(manager->characterPiecePool.back().get(), onIsland);

  // Removal has to clear both lists. Of the three pieces one was eaten and one is removed here,
  // which leaves one.
  manager->RemoveCharacterPiece(piece);
  EXPECT_TRUE(manager->seaPieces.empty());
  EXPECT_EQ(manager->characterPieces.size(), 1u);
}

TEST_F(CharacterPieceTest, AnOpponentFetchesTheNearestSeaPieceOnlyIfItIsNearerThanItsIsland) {
  StartBattle();
  Orvik::Opponent* opponent = Opponent(0);
  Place(*opponent, Vector3(0.0f, 0.0f, 0.0f));
  opponent->targetIsland = islands[0];  // 40 units away
  EXPECT_EQ(manager->GetCloserSeaPiece(opponent), nullptr) << "no sea piece";

  // Skips the flight and the fall: the piece is put in place and registered directly, so the
  // distances are exact.
  auto seaPieceAt = [&](Vector3 position) {
    Orvik::CharacterPiece* piece = manager->instantiateCharacterPiece();
    piece->transform()->position(position);
    manager->RegisterSeaPiece(piece);
    return piece;
  };
  seaPieceAt(Vector3(0.0f, 0.0f, 45.0f));
  EXPECT_EQ(manager->GetCloserSeaPiece(opponent), nullptr) << "farther than the island";
  Orvik::CharacterPiece* first = seaPieceAt(Vector3(10.0f, 0.0f, 0.0f));
  seaPieceAt(Vector3(0.0f, 0.0f, -10.0f));  // as near: the earlier one wins
  EXPECT_EQ(manager->GetCloserSeaPiece(opponent), first);
  // Its distance is sqrt(9 + 9), about 4.2, which beats the two pieces at 10 although it was
  // registered last.
  Orvik::CharacterPiece* nearest = seaPieceAt(Vector3(3.0f, 0.0f, 3.0f));
  EXPECT_EQ(manager->GetCloserSeaPiece(opponent), nearest);
  manager->RegisterSeaPiece(nearest);
  EXPECT_EQ(manager->seaPieces.size(), 4u) << "listed once";
}

}  // namespace
