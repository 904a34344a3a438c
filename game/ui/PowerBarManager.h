#pragma once

#include "engine/core/Behaviour.h"

namespace Orvik {

// Owner of the in-battle power bars. For now only the call the battle
// preparation makes; the bars join it later.
class PowerBarManager : public engine::Behaviour {
 public:
  void UpdatePowerBarPositions();
};

}  // namespace Orvik
