#pragma once

#include <string>

namespace engine {

// Implemented by a component that wants the named events of the clips that
// an Animator or Animation on its own object plays. Each event reaches every
// receiver on that object (active and enabled behaviours only), in component
// order, during the frame's animation step at the event's time.
//
//   class EventForwarder : public engine::Behaviour, public engine::AnimationEventReceiver {
//     void OnAnimationEvent(const std::string& eventName) override { ... }
//   };
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& eventName) = 0;
};

}  // namespace engine
