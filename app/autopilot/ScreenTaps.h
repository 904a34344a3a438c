#pragma once


#include "engine/math/Math.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace OrvikAutopilot {

// The menu and end-screen half of a person's hand: it looks whether one of
// the interface's buttons (see Orvik::GameProbe::FindButton) can be tapped
// now, and taps it
// at its canvas centre through the event system. It reads what a player
// sees on screen and changes nothing else.
class ScreenTaps {
 public:
  static constexpr int pointerId = 0;

  explicit ScreenTaps(const engine::Scene& scene);

  // The button shows, a tap at its centre would reach it first (no tap
  // blocker or pop-up over it) and it takes taps now.
  static bool CanTap(const engine::Button* button);
  // Taps the button's centre when it can be tapped; the tap is handled in
  // the next frame's input phase.
  static bool Tap(const engine::Button* button);

  // The button the tutorial hand points at while the hand shows, else null:
  // whatever lies under its fingertip.
  engine::Button* ButtonUnderTutorialHand() const;

 private:
  const engine::Scene& _scene;
};

}  // namespace OrvikAutopilot
