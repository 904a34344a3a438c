#pragma once

#include <cstdint>

namespace Orvik {

// The steps of the first-time player's guide: which control the hand points at.
enum class TutorialType : int32_t {
  None = 0,
  TapBattleButton = 1,
  TapBattleEarning = 2,
  PurchaseCard = 3,
};

}  // namespace Orvik
