#pragma once

#include <memory>
#include <vector>

#include "game/battle/world/Collectible.h"

namespace engine {
class Prefab;
}

namespace Orvik {

// The generic animal root: Collectible, a physics body without gravity,
// standing frozen, and its collider; tagged "Collectible" on layer 7. It
// stands at height 0, its collider raised to the island top
// (`groundHeight`).
std::shared_ptr<engine::Prefab> MakeCollectiblePrefab(float groundHeight);

// Registers one body model per kind of the collectible set at the set's
// prefab path ("Collectibles/Duck" ...): the body, its first child "Asset"
// that the animal animates, and under it the mesh at the island top.
void RegisterAnimalBodies(const std::vector<Collectible::Data>& collectibleSet, float groundHeight);

}  // namespace Orvik
