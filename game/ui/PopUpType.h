#pragma once

#include <cstdint>

namespace Orvik {

// Which pop-up panel a PopUp is; the UI controller keeps one pop-up per type.
enum class PopUpType : int32_t {
  None = 0,
  Start = 1,
  End = 2,
  Settings = 3,
};

}  // namespace Orvik
