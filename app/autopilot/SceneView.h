#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace OrvikAutopilot {

// A character the autopilot can see besides its own: where it stands and how
// strong it is.
struct SeenCharacter {
  engine::Vector3 position{0.0f};
  int battleLevel = 0;
};

// Something to eat: an animal or a character piece, with what it is worth.
struct SeenFood {
  engine::Vector3 position{0.0f};
  int points = 0;
};

// What a person playing sees of a battle: its own character, the others,
// the food, the battle area and which way the camera looks. Filled each
// frame from the scene; nothing here writes back.
struct SceneView {
  // The player's character is on screen and alive.
  bool playerInPlay = false;
  engine::Vector3 player{0.0f};
  int playerLevel = 0;
  std::vector<SeenCharacter> rivals;  // living opponents
  std::vector<SeenFood> food;         // animals in play and pieces not yet eaten
  // The battle area: its centre, the radius inside which no warning shows,
  // and the radius up to which it goes for food (just inside the edge that
  // pushes it back).
  engine::Vector3 center{0.0f};
  float safeRadius = 0.0f;
  float reachRadius = 0.0f;
  // The camera's forward and right, flattened onto the ground: the joystick's
  // up and right.
  engine::Vector3 cameraForward{0.0f, 0.0f, 1.0f};
  engine::Vector3 cameraRight{1.0f, 0.0f, 0.0f};
};

// Refills `view` from the running game (its lists keep their storage, so a
// warm view allocates nothing). With no battle set up, playerInPlay is false.
void Look(SceneView& view);

}  // namespace OrvikAutopilot
