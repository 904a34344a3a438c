#pragma once

#include <cstdint>

namespace Orvik {

// Kinds of advertisement. Declared for the ad events; nothing shows ads yet.
enum class AdType : int32_t { None = 0, RewardVideo = 1, Interstitial = 2, Banner = 3 };

}  // namespace Orvik
