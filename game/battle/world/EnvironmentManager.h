#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace Orvik {

class Island;

// Single-instance owner of the archipelago: the islands are the children of
// its node tagged "Island", in order. It picks the start islands of a battle
// and the islands roaming opponents head for. The first island is never a
// start island.
class EnvironmentManager : public engine::Behaviour {
 public:
  static EnvironmentManager* Instance;

  std::vector<Island*> islands;

  // The player's start island (asked first when a battle is set up; releases
  // the start islands of the previous battle). Never the first island.
  Island* GetPlayerStartIsland();
  // An island no one starts on yet, never the first one.
  Island* GetOpponentStartIsland();
  // An island worth roaming to, or null.
  Island* GetOpponentIsland();
  // Any island but `excludeIsland` (null: any island).
  Island* GetRandomIsland(Island* excludeIsland);
  // The island whose node is nearest to `point` (the earlier one on ties), or null.
  Island* GetClosestIsland(engine::Vector3 point) const;
  // Deactivates every island's spawnPoint object.
  void HideIslandSpawnPositions();
  void PostBattleCleanUp();

  static void ResetStatics() { Instance = nullptr; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Scratch list of the island picks, reused so a battle's set-up allocates nothing.
  std::vector<Island*> _candidates;
};

}  // namespace Orvik
