#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace Orvik {

// Base of every component that receives named events from animation clips
// (through an AnimationEventSender on the animated model).
class AnimationEventHandler : public engine::Behaviour {
 public:
  // Does nothing here.
  virtual void AnimationEvent(const std::string& type);
};

}  // namespace Orvik
