#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/battle/characters/Character.h"

namespace Orvik {

// One designer-set table of character balance values.
class CharacterSettings {
 public:
  float minSpeed = 0.0f;
  float maxSpeed = 0.0f;
  float rotationSpeed = 0.0f;
  int opponentCount = 0;
  int minPieceCount = 0;
  int maxPieceCount = 0;
  int piecePoint = 1;
  int maxBattleLevel = 0;
  // Cards to buy per start level.
  std::vector<int> upgradeCounts;
  // Points needed to leave each battle level, indexed by level - 1.
  std::vector<int> targetPoints;
  // Battle levels at which a character's model steps up one level.
  std::vector<int> assetUpgradeLevels;
  // The body's local position in its two poses: [0] in the sea, [1] on an island.
  std::vector<engine::Vector3> bodyVerticalPositions;
  // One entry per character level, indexed by level - 1.
  std::vector<Character::Meta> metas;

  // The number of model steps a character can take in one battle.
  int battleCharacterUpgradeCount() const;
};

}  // namespace Orvik
