#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"

namespace engine {

// Ready-made clips for interface elements, for scene builders to hand to an
// Animation. Each animates its own object.
struct StandardClips {
  // Swells the uniform scale from 1 to `peakScale` at half the length and
  // back to 1, once.
  static std::shared_ptr<AnimationClip> Pulse(std::string name, float length, float peakScale);
  // The same swell over and over (a button asking to be tapped).
  static std::shared_ptr<AnimationClip> Bounce(std::string name, float length, float peakScale);
  // A Custom track `property` (for instance "alpha") from `from` to `to`,
  // once; `endEvent`, unless empty, is raised at the end.
  static std::shared_ptr<AnimationClip> Fade(std::string name, float length, float from, float to,
                                             std::string property = "alpha", std::string endEvent = {});
};

}  // namespace engine
