#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/animation/AnimationEventReceiver.h"

namespace Orvik {

class AnimationEventHandler;

// Sits on an animated model and forwards its clips' named events to a
// handler. Character models move between characters through the model pool,
// so the character that mounts a model points `handler` at itself.
class AnimationEventSender : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  AnimationEventHandler* handler = nullptr;  // designer-set

  // Called by the clips by event name; passes the name on to the handler.
  void EventHandler(const std::string& type);

 private:
  void OnAnimationEvent(const std::string& eventName) override { EventHandler(eventName); }
};

}  // namespace Orvik
