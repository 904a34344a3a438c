#include "game/ui/ToggleSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Orvik {

void ToggleSwitch::state(bool value) {
  _state = value;
  const size_t index = value ? 1 : 0;
  if (background == nullptr || index >= sprites.size()) {
    engine::Log::Warning("ToggleSwitch: '" + gameObject()->name() + "' has no background or sprite to show its state");
    return;
  }
  background->sprite(sprites[index]);
}

}  // namespace Orvik
