#pragma once

#include <cstdint>

namespace Orvik {

// Outcome of a battle for the player. Win and Survive count as completed.
enum class BattleResult : int32_t { None = 0, Win = 1, Survive = 2, Fail = 3 };

}  // namespace Orvik
