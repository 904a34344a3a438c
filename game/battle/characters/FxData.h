#pragma once

#include <cstdint>

#include "game/battle/characters/BattleFX.h"

namespace engine {
class Prefab;
}

namespace Orvik {

// One designer-set effect kind of the FxManager.
struct FxData {
  BattleFX type = BattleFX::None;
  const engine::Prefab* fxPrefab = nullptr;
  // Instances created at start-up; at least 1 for every listed kind.
  int32_t preheatCount = 0;
};

}  // namespace Orvik
