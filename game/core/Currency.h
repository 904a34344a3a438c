#pragma once

#include <cstdint>

namespace Orvik {

enum class Currency : std::int32_t {
  None = 0,
  Gold = 1,
};

}  // namespace Orvik
