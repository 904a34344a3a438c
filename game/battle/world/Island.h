#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class MeshFilter;
class Transform;
}  // namespace engine

namespace Orvik {

class Character;
class CharacterPiece;
class Collectible;

// One island of the archipelago. It keeps who and what is on it during a
// battle (characters, animals, pieces), counts the points put on it and the
// points eaten there, and hands out follow points for roaming opponents.
//
// Scene layout: the island node is a child of the environment manager's node,
// tagged "Island"; its walkable ground is a child node whose collider is
// tagged "Island" on the layer "Island", so the island of a hit is the Island
// component of the hit collider's parent node.
class Island : public engine::Behaviour {
 public:
  // Designer-set: the centre, origin of inward and outward directions.
  engine::Transform* centerPoint = nullptr;
  // Designer-set: where a character arrives on or starts from this island.
  // Its height is forced to 0 at start-up; hidden once the animals' spawn
  // points are built.
  engine::Transform* spawnPoint = nullptr;
  // Shore clearance, in world units, of the animal position test.
  float margin = 1.0f;

  bool allocatedForStart() const { return _allocatedForStart; }
  void allocatedForStart(bool value) { _allocatedForStart = value; }
  bool disabledForStart() const { return _disabledForStart; }
  void disabledForStart(bool value) { _disabledForStart = value; }

  std::vector<engine::Ref<Character>> characters;
  std::vector<engine::Ref<Collectible>> collectibles;
  std::vector<engine::Ref<CharacterPiece>> characterPieces;
  // The follow-point cycle: empty until the first request, then kept.
  std::vector<engine::Vector3> followPointList;
  // The rim, ordered as a nearest-neighbour chain; built before the first frame.
  std::vector<engine::Vector3> edgeFollowPoints;
  int totalPoints = 0;
  int collectedPoints = 0;

  // collectedPoints / totalPoints, recomputed whenever something is eaten here.
  float collectionRate() const { return _collectionRate; }

  // Designer-set: the ground mesh whose vertices above height 0 give the rim.
  engine::MeshFilter* groundMesh = nullptr;

  bool availableForStart() const { return !_disabledForStart && !_allocatedForStart; }
  bool lowPopulation() const { return _collectionRate >= 0.85f; }
  bool isWasted() const { return collectibles.empty() && characterPieces.empty(); }

  void RegisterCharacter(Character* character);
  void UnregisterCharacter(Character* character);
  // The first other registered character with a lower battle level, or null.
  Character* GetCombatTargetFor(Character* character) const;

  void RegisterCollectible(Collectible* collectible);
  void UnregisterCollectible(Collectible* collectible);
  void RegisterCharacterPiece(CharacterPiece* piece);
  void UnregisterCharacterPiece(CharacterPiece* piece);
  // Books points eaten on this island.
  void PointCollectionHandler(int points);

  // The next place on this island for an opponent to walk to.
  engine::Vector3 GetFollowPoint();
  // Sets spawnPoint's world height to 0, keeping its horizontal position.
  void FixSpawnPointPosition();
  void PostBattleCleanUp();

  // Orders points as a chain: from the first, always the nearest remaining
  // point next (the earlier one on equal distances).
  static std::vector<engine::Vector3> SortFollowPoints(std::vector<engine::Vector3> points);

 protected:
  void Start() override;

 private:
  void BuildEdgeFollowPoints();
  void BuildFollowPointList();
  void ReserveBattleLists();

  bool _allocatedForStart = false;
  bool _disabledForStart = false;
  float _collectionRate = 0.0f;
  // RegisterCharacter's copy of `characters`, kept so a battle reuses its
  // room; in use while that copy is walked.
  std::vector<engine::Ref<Character>> _presentCharacters;
  bool _presentCharactersInUse = false;
};

}  // namespace Orvik
