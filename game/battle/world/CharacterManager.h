#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Orvik {

class Character;
class PowerBarManager;

// Single-instance manager of the battle's characters. For now it holds the
// player and the power bars and answers the start-up and battle-cycle calls;
// the pools and the battle set-up join it later.
class CharacterManager : public engine::Behaviour {
 public:
  static CharacterManager* Instance;

  Character* player = nullptr;                  // designer-set
  PowerBarManager* powerBarManager = nullptr;   // designer-set

  // Warms the pools; didPreheat turns true when they are ready.
  void Preheat();
  bool didPreheat() const { return _didPreheat; }

  void PrepareForBattle();
  void PostBattleCleanUp();

  // Creates the models of a character level ahead of need / drops the level
  // that can no longer occur (stand-ins: debug lines only).
  void HeatCharacterAsset(int heatLevel);
  void CoolCharacterAssets();

  static void ResetStatics() { Instance = nullptr; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine PreheatPools();

  bool _didPreheat = false;
};

}  // namespace Orvik
