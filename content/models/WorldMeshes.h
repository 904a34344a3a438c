#pragma once

#include <cstdint>
#include <memory>

#include "content/models/Archipelago.h"
#include "content/models/ModelData.h"
#include "engine/geometry/Mesh.h"

namespace Orvik::Models {

// The island's ground, relative to its centre: the flat grass top at
// `topHeight`, whose only corners are the rim, a sand slope into the sea and
// an underwater skirt. The rim points are the mesh's only vertices above 0.
std::shared_ptr<engine::Mesh> BuildIslandGroundMesh(const IslandLayout& island);
// The walkable part for the island's collider: the top and the slope down
// to just below the sea surface (the skirt is left out, so the sea begins
// where the beach goes under water).
std::shared_ptr<engine::Mesh> BuildIslandColliderMesh(const IslandLayout& island);

// A square sea surface of the edge length, centred on the origin at height
// 0, in `cells` × `cells` squares of slightly varied blue.
std::shared_ptr<engine::Mesh> BuildSeaMesh(float size, int cells = 20);

// A low-poly boulder about `size` across, resting on y = 0 (a little sunk).
struct RockModel {
  std::shared_ptr<engine::Mesh> mesh;
  // The obstacle's collider, in the rock's local units.
  SphereShape collider;
};
RockModel BuildRockModel(const RockLayout& rock);

}  // namespace Orvik::Models
