#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}  // namespace engine

namespace Orvik {

// One on/off switch of the settings pop-up: its background shows the "on"
// or the "off" sprite. The switch's object carries the button that flips it.
class ToggleSwitch : public engine::Behaviour {
 public:
  engine::Image* background = nullptr;  // designer-set
  std::vector<std::string> sprites;     // designer-set; [0] off, [1] on

  bool state() const { return _state; }
  // Stores the state and shows its sprite.
  void state(bool value);

 private:
  bool _state = false;
};

}  // namespace Orvik
