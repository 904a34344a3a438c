#pragma once

#include "content/models/Archipelago.h"

namespace Orvik {

class EnvironmentManager;

// Builds the archipelago of the layout in the current scene: the
// environment manager's node with one child per island (tagged "Island",
// with its Island component, centre and arrival nodes, and the ground child
// on the layer "Island" with mesh, renderer and collider), the rocks on the
// islands (tagged "Obstacle") and the sea surface (tagged "Sea" on the layer
// "Sea"). The islands keep the layout's order: the first is the small one
// no battle starts on.
EnvironmentManager* BuildArchipelago(const Models::Archipelago& archipelago);

// The height the characters stand at: the highest island top.
float GroundHeight(const Models::Archipelago& archipelago);

}  // namespace Orvik
