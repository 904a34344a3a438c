#pragma once

#include <cstdint>
#include <string>

namespace Orvik {

enum class Currency : std::int32_t {
  None = 0,
  Gold = 1,
};

// The enumerator's name ("Gold"); a value without a name gives its number.
std::string ToString(Currency value);

}  // namespace Orvik
