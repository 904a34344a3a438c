#pragma once

#include <cstdint>

namespace Orvik {

// What an advertisement did. Declared only: nothing sends or reads it yet.
enum class AdEventType : int32_t {
  None = 0,
  RewardVideoShow = 1,
  RewardVideoHidden = 2,
  RewardVideoSuccess = 3,
  RewardVideoFail = 4,
  InterstitialShow = 5,
  InterstitialHide = 6,
};

}  // namespace Orvik
