#pragma once

#include "engine/core/Behaviour.h"

namespace Orvik {

// The player's character on the menu. For now only the call the battle
// set-up makes; the model it shows joins it later.
class CharacterView : public engine::Behaviour {
 public:
  // Hides the menu character and gives its model back to the pool.
  void Hide();
};

}  // namespace Orvik
