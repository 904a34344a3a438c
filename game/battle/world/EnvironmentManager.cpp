/*
 * Collects the islands from the tagged child nodes and picks among them for starts, roaming and
 * nearest-point queries. The picks read a list that Start fills, so they need Start to have run.
 * GetPlayerStartIsland clears the allocation flags and sets its own; GetOpponentStartIsland then
 * reads them and adds one per pick, so the player has to be placed first. The opponent and random
 * picks share one scratch list, which each of them clears before filling.
 */
#include "game/battle/world/EnvironmentManager.h"

#include <cstddef>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "game/battle/world/Island.h"
#include "game/services/Extensions.h"

namespace Orvik {

EnvironmentManager* EnvironmentManager::Instance = nullptr;

void EnvironmentManager::Awake() {
  // A second instance leaves Instance alone and returns early; the check in OnDestroy then keeps
  // its removal from clearing the pointer to the first one.
  if (Instance != nullptr && Instance != this) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
}

void EnvironmentManager::Start() {
  islands.clear();
  for (engine::Transform* child : transform()->children()) {
    if (!child->CompareTag("Island")) continue;
    Island* island = child->GetComponent<Island>();
    if (island == nullptr) {
      engine::Log::Warning("EnvironmentManager: " + child->name() + " is tagged Island but has no Island component");
      continue;
    }
    island->FixSpawnPointPosition();
    // Child order is kept, which matters because the front entry is the one barred from starts.
    islands.push_back(island);
  }
}

void EnvironmentManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

Island* EnvironmentManager::GetPlayerStartIsland() {
  if (islands.empty()) {
    engine::Log::Error("EnvironmentManager: no island to start on");
    return nullptr;
  }
  islands.front()->disabledForStart(true);
  for (Island* island : islands) island->allocatedForStart(false);
  if (islands.size() < 2) {
    // Only the first island is left: better there than nowhere.
    engine::Log::Error("EnvironmentManager: only one island, the player starts on the first island");
    islands.front()->allocatedForStart(true);
    return islands.front();
  }
  // The range begins at 1 to skip the first island and its upper end is exclusive: with four
  // islands the index is 1, 2 or 3.
  Island* island = islands[static_cast<size_t>(engine::Random::Range(1, static_cast<int>(islands.size())))];
  island->allocatedForStart(true);
  return island;
}

Island* EnvironmentManager::GetOpponentStartIsland() {
  std::vector<Island*>& available = _candidates;
  available.clear();
  for (Island* island : islands) {
    // With five islands and the player on index 2, the first opponent chooses among 1, 3 and 4,
    // the next among the two left.
    if (island->availableForStart()) available.push_back(island);
  }
  if (available.empty()) {
    // Fewer islands than characters: share one rather than leave an opponent nowhere.
    engine::Log::Error("EnvironmentManager: no start island left for an opponent");
    return GetRandomIsland(nullptr);
  }
  Island* island = Extensions::PickRandom(available);
  island->allocatedForStart(true);
  return island;
}

Island* EnvironmentManager::GetOpponentIsland() {
  std::vector<Island*>& candidates = _candidates;
  candidates.clear();
  for (Island* island : islands) {
    // Skips islands at least 85% eaten: 90 of 100 points gone rules one out, 50 of 100 does not.
    if (!island->lowPopulation()) candidates.push_back(island);
  }
  // When every island is that far eaten, any island that still holds an animal or a piece will do.
  if (candidates.empty()) {
    for (Island* island : islands) {
      if (!island->isWasted()) candidates.push_back(island);
    }
  }
  return Extensions::PickRandom(candidates);
}

Island* EnvironmentManager::GetRandomIsland(Island* excludeIsland) {
  std::vector<Island*>& candidates = _candidates;
  candidates.clear();
  for (Island* island : islands) {
    if (excludeIsland == nullptr || island != excludeIsland) candidates.push_back(island);
  }
  return Extensions::PickRandom(candidates);
}

Island* EnvironmentManager::GetClosestIsland(engine::Vector3 point) const {
  Island* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (Island* island : islands) {
    const float distance = engine::Distance(island->transform()->position(), point);
    // Strictly less, so on equal distances the earlier island stays; starting from infinity lets
    // the first one win at once.
    if (distance < best) {
      best = distance;
      closest = island;
    }
  }
  return closest;
}

void EnvironmentManager::HideIslandSpawnPositions() {
  for (Island* island : islands) {
    if (island->spawnPoint != nullptr) island->spawnPoint->gameObject()->SetActive(false);
  }
}

void EnvironmentManager::PostBattleCleanUp() {
  engine::Log::Debug("EnvironmentManager.PostBattleCleanUp");
  for (Island* island : islands) island->PostBattleCleanUp();
}

}  // namespace Orvik
