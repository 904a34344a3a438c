#pragma once

#include "app/autopilot/SceneView.h"
#include "engine/math/Math.h"

namespace OrvikAutopilot {

// How far the autopilot looks around it, in world units.
struct Awareness {
  // A stronger character nearer than this is run from.
  float threatRadius = 10.0f;
  // Tired of waiting: food by a stronger character is fair game, and only a
  // threat within half the radius is run from.
  bool bold = false;
  // Food and prey within this radius of the point are given up (it got
  // stuck going there); 0 gives up nothing.
  engine::Vector3 givenUpPoint{0.0f};
  float givenUpRadius = 0.0f;
};

// The way the autopilot wants to run now, as a horizontal unit vector
// (zero when it has nowhere to go):
// - beyond the reach radius, back towards the centre;
// - a stronger character within the threat radius: away from all of them,
//   running along the edge of the safe radius rather than past it;
// - otherwise to the cheapest target, distance over the square root of what
//   it is worth: animals, pieces and weaker characters, skipping those past
//   the reach radius and those a stronger character stands near;
// - with no target, towards the centre.
// `hunting`, when given, tells whether a target was chosen.
engine::Vector3 ChooseHeading(const SceneView& view, const Awareness& awareness, bool* hunting = nullptr);

}  // namespace OrvikAutopilot
