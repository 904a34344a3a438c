#pragma once

#include <unordered_map>
#include <vector>

#include "game/battle/world/Collectible.h"
#include "game/core/BattleBoundarySettings.h"
#include "game/core/CharacterSettings.h"

namespace engine {
class Prefab;
}

namespace Orvik {

// The game's balance: both character tables, the animals of a battle and the
// battle boundary.
class GameSettings {
 public:
  std::vector<CharacterSettings> characterSettings;
  std::vector<Collectible::Data> collectibleSet;
  float postBattleTime = 0.0f;
  int maxBattleEarning = 0;
  int battleWinBonus = 0;
  // Seconds of a running battle with nothing eaten and nobody eliminated
  // after which the countdown starts.
  float battleStallTime = 20.0f;
  BattleBoundarySettings battleBoundarySettings;
  // Built by OnEnable from collectibleSet; the first entry of a type wins.
  std::unordered_map<Collectible::Type, Collectible::Data> collectibleLib;

  // Builds collectibleLib and the boundary's squared radii. Call once the
  // designer values are in place.
  void OnEnable();

  // The first table for a first installed version 1.0.0, else the second.
  const CharacterSettings& character() const;

  // Lookups in collectibleLib; an unknown type logs an error and gives an
  // empty value.
  engine::Prefab* GetCollectiblePrefab(Collectible::Type type) const;
  int GetCollectiblePoint(Collectible::Type type) const;
  float GetCollectibleSpeed(Collectible::Type type) const;

  // Each entry's type repeated `count` times, in list order.
  std::vector<Collectible::Type> GetCollectibles() const;

 private:
  const Collectible::Data* FindCollectible(Collectible::Type type) const;
};

}  // namespace Orvik
