#pragma once

#include "engine/core/Behaviour.h"

namespace Orvik {

// Single-instance manager of the islands. For now it answers the battle
// clean-up; the islands join it later.
class EnvironmentManager : public engine::Behaviour {
 public:
  static EnvironmentManager* Instance;

  void PostBattleCleanUp();

  static void ResetStatics() { Instance = nullptr; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Orvik
