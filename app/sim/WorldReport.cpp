/*
 * Turns the state of the battle world into one JSON object, reading the environment, character and
 * collectible managers through their Instance pointers. WorldReport goes over the islands, hands
 * each to IslandEntry with its spawn-point count, then adds the totals, the pools and the
 * scene-object count. A manager that is not there leaves its part empty or zero. The JSON type
 * keeps insertion order, so the order of the assignments is the order of the printed keys.
 */
#include "app/sim/WorldReport.h"

#include <array>
#include <cmath>
#include <string>

#include "app/sim/SceneCensus.h"
#include "content/models/AnimalModels.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "game/battle/characters/FxManager.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CharacterPiece.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/battle/world/Island.h"

namespace OrvikSim {

namespace {

using nlohmann::ordered_json;
using Orvik::Collectible;

// Two decimals: the layout's own precision.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

// Entries whose objects still exist.
template <class T>
int Live(const std::vector<engine::Ref<T>>& list) {
  int count = 0;
  // An entry whose object is gone tests false, so the result can be smaller than list.size().
  for (const engine::Ref<T>& entry : list) count += entry ? 1 : 0;
  return count;
}

ordered_json IslandEntry(const Orvik::Island& island, int spawnPoints) {
  const engine::Vector3 center = island.centerPoint != nullptr ? island.centerPoint->position() : island.transform()->position();
  float radius = 0.0f;
  for (const engine::Vector3& point : island.edgeFollowPoints) {
    // Height is left out: a rim point 3 along x and 4 along z from the centre adds 5, whatever its
    // y.
    radius += engine::Magnitude(engine::Vector3(point.x - center.x, 0.0f, point.z - center.z));
  }
  // An island without rim points keeps radius 0 instead of dividing by zero.
  if (!island.edgeFollowPoints.empty()) radius /= static_cast<float>(island.edgeFollowPoints.size());
  ordered_json entry;
  entry["name"] = island.gameObject()->name();
  entry["center"] = {Rounded(center.x), Rounded(center.z)};
  entry["radius"] = Rounded(radius);
  entry["rimPoints"] = island.edgeFollowPoints.size();
  entry["spawnPoints"] = spawnPoints;
  entry["animals"] = Live(island.collectibles);
  return entry;
}

ordered_json Pools() {
  // Starting as an object makes the report show {} when neither manager exists; a default-made
  // JSON value would print null.
  ordered_json pools = ordered_json::object();
  if (const Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance) {
    pools["opponents"] = Live(characters->opponentPool);
    ordered_json models = ordered_json::object();
    for (const auto& [level, list] : characters->characterAssetPool) models[std::to_string(level)] = Live(list);
    pools["characterModels"] = std::move(models);
    pools["characterPieces"] = Live(characters->characterPiecePool);
    ordered_json effects = ordered_json::object();
    if (characters->fxManager != nullptr) {
      for (const auto& [type, list] : characters->fxManager->fxPool) effects[Orvik::ToString(type)] = Live(list);
    }
    pools["effects"] = std::move(effects);
  }
  if (const Orvik::CollectibleManager* animals = Orvik::CollectibleManager::Instance) {
    pools["collectibles"] = Live(animals->collectiblePool);
    ordered_json bodies = ordered_json::object();
    // In kind order, whatever order the map keeps.
    for (const Collectible::Type type : {Collectible::Type::Duck, Collectible::Type::Chicken, Collectible::Type::Goat,
                                         Collectible::Type::Sheep, Collectible::Type::Cow}) {
      // A kind the pool has no entry for gets no key at all, while a kind with an empty list is
      // reported as 0.
      const auto it = animals->bodyPool.find(type);
      if (it != animals->bodyPool.end()) bodies[Orvik::Models::AnimalModels::Name(type)] = Live(it->second);
    }
    pools["bodies"] = std::move(bodies);
    pools["eliminateFx"] = Live(animals->eliminateFxPool);
  }
  return pools;
}

}  // namespace

ordered_json WorldReport(const engine::Scene& scene) {
  ordered_json world;
  ordered_json islands = ordered_json::array();
  int animals = 0;
  const Orvik::CollectibleManager* collectibles = Orvik::CollectibleManager::Instance;
  if (const Orvik::EnvironmentManager* environment = Orvik::EnvironmentManager::Instance) {
    for (const Orvik::Island* island : environment->islands) {
      if (island == nullptr) continue;
      int spawnPoints = 0;
      if (collectibles != nullptr) {
        // Matched by address, so a point whose island is not in the environment's list counts only
        // in the overall total below.
        for (const auto& point : collectibles->spawnPoints) spawnPoints += point.island == island ? 1 : 0;
      }
      islands.push_back(IslandEntry(*island, spawnPoints));
      animals += Live(island->collectibles);
    }
  }
  world["islands"] = std::move(islands);
  world["spawnPoints"] = collectibles != nullptr ? collectibles->spawnPoints.size() : 0;
  world["animals"] = animals;
  world["pools"] = Pools();
  world["sceneObjects"] = CountSceneObjects(scene);
  return world;
}

}  // namespace OrvikSim
