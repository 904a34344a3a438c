#pragma once

#include <string_view>

namespace engine {

// Implemented by a component whose own properties clips may animate (a
// canvas group's "alpha", an image's colour): a clip track of kind Custom
// hands its value, by property name, to every such component on the
// track's object each frame it plays.
class AnimationPropertyReceiver {
 public:
  virtual ~AnimationPropertyReceiver() = default;
  virtual void SetAnimatedProperty(std::string_view property, float value) = 0;
};

}  // namespace engine
