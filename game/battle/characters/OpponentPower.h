#pragma once

#include <cstdint>

namespace Orvik {

// How an opponent's battle level compares with the player's. Every character
// stores one (Character::power), so it lives beside Character and Opponent
// names it Opponent::Power.
enum class OpponentPower : int32_t { None = 0, Higher = 1, Lower = 2 };

}  // namespace Orvik
