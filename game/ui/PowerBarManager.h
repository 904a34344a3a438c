#pragma once

#include "engine/core/Behaviour.h"

namespace Orvik {

class Character;

// Owner of the in-battle power bars. For now only the calls the battle
// set-up makes; the bars join it later.
class PowerBarManager : public engine::Behaviour {
 public:
  void CreatePowerBar(Character* character);
  void PoolPowerBar(Character* character);
  void UpdatePowerBarPositions();
};

}  // namespace Orvik
