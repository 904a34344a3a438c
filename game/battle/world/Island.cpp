/*
 * Keeps the books of one island: arrivals and departures of characters, animals and pieces change
 * its lists, and the point totals follow from them. An animal's removal flows into
 * PointCollectionHandler, which updates the collection rate and drops the characters once nothing
 * is left to eat. Separately, Start turns the ground mesh into an ordered rim, from which the
 * first GetFollowPoint call builds a cycle of walking targets. The battle clean-up empties the
 * books but keeps the rim and the cycle, as they depend on the terrain alone.
 */
#include "game/battle/world/Island.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/render/MeshFilter.h"
#include "game/battle/characters/Character.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CharacterPiece.h"
#include "game/battle/world/Collectible.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/CharacterSettings.h"
#include "game/core/RefLists.h"
#include "game/services/Extensions.h"

namespace Orvik {

namespace {

// Insets of the three follow-point rings, in world units from the rim.
constexpr float kRingInsets[] = {2.0f, 4.0f, 5.0f};

// Looked up by type at both registration and removal, so the two bookings match as long as the
// manager gives the same value. Without a manager an animal counts 0.
int PointsOf(const Collectible* collectible) {
  return CollectibleManager::Instance != nullptr ? CollectibleManager::Instance->GetPoint(collectible->type) : 0;
}

}  // namespace

void Island::Start() {
  BuildEdgeFollowPoints();
  ReserveBattleLists();
}

// Room for every character of a battle and for every piece they can leave,
// made before the first frame, so arrivals during a battle never grow the
// lists (cleared lists keep their room from battle to battle).
void Island::ReserveBattleLists() {
  if (CharacterManager::Instance == nullptr) return;
  const CharacterSettings& table = CharacterManager::Instance->settings();
  // The extra one is the player. Negative settings are raised to 0 first, since converted to
  // size_t they would become huge. With 7 opponents and 10 pieces each, this reserves 8 characters
  // and 80 pieces.
  const size_t characterCount = static_cast<size_t>(std::max(0, table.opponentCount)) + 1;
  characters.reserve(characterCount);
  _presentCharacters.reserve(characterCount);
  characterPieces.reserve(characterCount * static_cast<size_t>(std::max(0, table.maxPieceCount)));
}

void Island::BuildEdgeFollowPoints() {
  if (groundMesh == nullptr || groundMesh->mesh() == nullptr) return;
  const engine::Transform* holder = groundMesh->transform();
  std::vector<engine::Vector3> kept;
  for (const engine::Vector3& vertex : groundMesh->mesh()->vertices()) {
    const engine::Vector3 world = holder->TransformPoint(vertex);
    // The test uses world height, so the node's own position and scale count; vertices at or below
    // height 0 are not part of the rim.
    if (world.y <= 0.0f) continue;
    // Meshes often repeat a vertex per face or normal. Only exactly equal positions are merged,
    // which keeps the same spot from appearing several times in a row in the chain.
    if (std::find(kept.begin(), kept.end(), world) != kept.end()) continue;
    kept.push_back(world);
  }
  edgeFollowPoints = SortFollowPoints(std::move(kept));
}

// Takes its own copy because the points are used up as the chain grows. Points at 0, 5, 1 and 3 on
// a line come out as 0, 1, 3, 5. The cost grows with the square of the count, which is acceptable
// for work done at start-up.
std::vector<engine::Vector3> Island::SortFollowPoints(std::vector<engine::Vector3> points) {
  std::vector<engine::Vector3> chain;
  if (points.empty()) return chain;
  chain.reserve(points.size());
  chain.push_back(points.front());
  points.erase(points.begin());
  while (!points.empty()) {
    const engine::Vector3 last = chain.back();
    size_t nearest = 0;
    float best = engine::SqrMagnitude(points[0] - last);
    for (size_t i = 1; i < points.size(); ++i) {
      // Squared distances suffice, as only their order matters.
      const float distance = engine::SqrMagnitude(points[i] - last);
      if (distance < best) {
        best = distance;
        nearest = i;
      }
    }
    chain.push_back(points[nearest]);
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(nearest));
  }
  return chain;
}

void Island::BuildFollowPointList() {
  const engine::Vector3 center = centerPoint != nullptr ? centerPoint->position() : transform()->position();
  followPointList.clear();
  // Three rings, each stored twice: 8 rim points give 24 ordered entries and 24 shuffled ones, 48
  // in all.
  followPointList.reserve(edgeFollowPoints.size() * 6);
  for (float inset : kRingInsets) {
    for (const engine::Vector3& rim : edgeFollowPoints) {
      // Steps from the rim towards the centre: a rim point 20 units out with an inset of 5 yields
      // one 15 units out.
      followPointList.push_back(rim - inset * engine::Normalized(rim - center));
    }
  }
  // A separate copy is needed, because a vector may not insert a range of its own elements. The
  // cycle thus runs once ring by ring along the rim, then once through the same points in random
  // order.
  std::vector<engine::Vector3> shuffled = followPointList;
  Extensions::Shuffle(shuffled);
  followPointList.insert(followPointList.end(), shuffled.begin(), shuffled.end());
}

engine::Vector3 Island::GetFollowPoint() {
  if (followPointList.empty()) BuildFollowPointList();

  // Pieces lying here take precedence, and going for one does not advance the cycle. If the picked
  // reference is dead, the call falls through to the cycle.
  if (!characterPieces.empty()) {
    if (const CharacterPiece* piece = Extensions::PickRandom(characterPieces).get()) return piece->transform()->position();
  }

  if (followPointList.empty()) {
    // An island without a rim has nowhere to send anyone but its arrival point.
    engine::Log::Error("Island " + name() + " has no rim to give follow points from");
    return spawnPoint != nullptr ? spawnPoint->position() : transform()->position();
  }
  const engine::Vector3 point = followPointList.front();
  // The point just handed out moves to the back, so A B C becomes B C A and no point repeats
  // before the others had their turn.
  std::rotate(followPointList.begin(), followPointList.begin() + 1, followPointList.end());
  return point;
}

void Island::FixSpawnPointPosition() {
  if (spawnPoint == nullptr) return;
  engine::Vector3 position = spawnPoint->position();
  position.y = 0.0f;
  spawnPoint->position(position);
}

void Island::RegisterCharacter(Character* character) {
  if (character == nullptr) return;
  // A repeated registration adds no second entry but still offers the character as a target below.
  if (!Contains(characters, character)) characters.emplace_back(character);
  if (characters.size() < 2) return;
  // Snapshot: a combat-target change may reach back into this island. The
  // kept copy is reused; a call nested inside the walk takes its own.
  std::vector<engine::Ref<Character>> nestedCopy;
  std::vector<engine::Ref<Character>>& present = _presentCharactersInUse ? nestedCopy : _presentCharacters;
  const bool ownsKeptCopy = !_presentCharactersInUse;
  present.assign(characters.begin(), characters.end());
  _presentCharactersInUse = true;
  for (const engine::Ref<Character>& ref : present) {
    Character* other = ref.get();
    if (other == nullptr || other == character) continue;
    // Only opponents without a target react, and only to someone weaker: a free level 5 opponent
    // takes on an arriving level 3, but equal levels leave each other alone.
    if (other->side == Character::Side::Opponent && other->combatTarget() == nullptr &&
        other->battleLevel() > character->battleLevel()) {
      other->combatTarget(character);
    }
  }
  // Only the outermost call releases the copy; a nested one must not, as the outer walk is still
  // going through it.
  if (ownsKeptCopy) {
    // Emptied so the kept copy holds no handles between calls.
    present.clear();
    _presentCharactersInUse = false;
  }
}

void Island::UnregisterCharacter(Character* character) { Remove(characters, character); }

Character* Island::GetCombatTargetFor(Character* character) const {
  if (character == nullptr) return nullptr;
  for (const engine::Ref<Character>& ref : characters) {
    Character* other = ref.get();
    // Takes the first match in list order, not the weakest: asked by level 3, a list of levels 4,
    // 2, 1 gives the 2.
    if (other != nullptr && other != character && other->battleLevel() < character->battleLevel()) return other;
  }
  return nullptr;
}

void Island::RegisterCollectible(Collectible* collectible) {
  if (collectible == nullptr) return;
  if (!Contains(collectibles, collectible)) {
    collectibles.emplace_back(collectible);
    totalPoints += PointsOf(collectible);
  }
  // Set even when the animal was already listed, so its link to this island is renewed without
  // counting its points twice.
  collectible->currentIsland(this);
}

void Island::UnregisterCollectible(Collectible* collectible) {
  if (collectible == nullptr) return;
  // The animal leaves the list before its points are booked, so the handler sees the island as
  // wasted when this was the last one. An animal that was not listed books nothing.
  if (Remove(collectibles, collectible)) PointCollectionHandler(PointsOf(collectible));
  collectible->currentIsland(nullptr);
}

void Island::RegisterCharacterPiece(CharacterPiece* piece) {
  // Pieces worth nothing stay off the list, so they neither attract opponents nor keep the island
  // from counting as wasted.
  if (piece == nullptr || piece->points <= 0 || Contains(characterPieces, piece)) return;
  characterPieces.emplace_back(piece);
  totalPoints += piece->points;
}

void Island::UnregisterCharacterPiece(CharacterPiece* piece) {
  if (piece == nullptr || !Contains(characterPieces, piece)) return;
  // Takes back what registration added; collectedPoints is left alone here.
  if (piece->points > 0) totalPoints -= piece->points;
  Remove(characterPieces, piece);
}

void Island::PointCollectionHandler(int points) {
  collectedPoints += points;
  // Nothing was put here (a worthless piece eaten on bare ground): the rate
  // stays 0 rather than turning into a division by zero.
  _collectionRate = totalPoints > 0 ? static_cast<float>(collectedPoints) / static_cast<float>(totalPoints) : 0.0f;
  // With the list emptied, GetCombatTargetFor finds no one here until characters register again.
  if (!characters.empty() && isWasted()) characters.clear();
}

// Clears the lists directly rather than through the Unregister methods, so nothing is booked as
// eaten. The start flags are kept as well; GetPlayerStartIsland resets the allocations.
void Island::PostBattleCleanUp() {
  characters.clear();
  collectibles.clear();
  characterPieces.clear();
  totalPoints = 0;
  collectedPoints = 0;
  _collectionRate = 0.0f;
}

}  // namespace Orvik
