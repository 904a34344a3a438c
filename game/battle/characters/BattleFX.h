#pragma once

#include <cstdint>
#include <string>

namespace Orvik {

// The short particle effects of a battle, kept in pools by the FxManager.
enum class BattleFX : int32_t {
  None = 0,
  CollectPoint = 1,
  BattleLevelUpgrade = 2,
  BattleCharacterLevelUpgrade = 3,
  Elimination = 4,
};

// The value's name ("CollectPoint"), or its number for a value without one.
std::string ToString(BattleFX type);

}  // namespace Orvik
