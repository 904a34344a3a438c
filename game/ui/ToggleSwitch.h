#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Orvik {

// One on/off switch of the settings pop-up: its background shows the "on"
// or the "off" sprite. The switch's object carries the button that flips it.
class ToggleSwitch : public engine::Behaviour {
 public:
  engine::Image* background = nullptr;  // designer-set
  std::vector<std::string> sprites;     // designer-set; [0] off, [1] on
  // Optional, for a canvas drawn without sprites: the background's colour
  // per state ([0] off, [1] on) and a knob that sits at the left end when
  // off and at the right end when on.
  std::vector<engine::Color> colors;
  engine::RectTransform* knob = nullptr;

  bool state() const { return _state; }
  // Stores the state and shows its sprite (and colour and knob).
  void state(bool value);

 private:
  bool _state = false;
};

}  // namespace Orvik
