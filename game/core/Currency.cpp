/*
 * Names a currency; having no default case, the switch lets unnamed values reach the numeric
 * fallback.
 */
#include "game/core/Currency.h"

namespace Orvik {

std::string ToString(Currency value) {
  switch (value) {
    case Currency::None: return "None";
    case Currency::Gold: return "Gold";
  }
  return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Orvik
