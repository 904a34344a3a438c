#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Orvik {

// Single-instance manager of the animals. For now it answers the start-up and
// battle-cycle calls; spawn points, pools and spawning join it later.
class CollectibleManager : public engine::Behaviour {
 public:
  static CollectibleManager* Instance;

  // Warms the pools; didPreheat turns true when they are ready.
  void Preheat();
  bool didPreheat() const { return _didPreheat; }
  // The spawn points are built (before the first frame).
  bool isReady() const { return _isReady; }

  void SpawnCollectibles();
  void PostBattleCleanUp();

  static void ResetStatics() { Instance = nullptr; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine PreheatPools();

  bool _didPreheat = false;
  bool _isReady = false;
};

}  // namespace Orvik
