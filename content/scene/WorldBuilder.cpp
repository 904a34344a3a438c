/*
 * Turns an archipelago layout into scene objects: an environment node, an island node for each
 * layout entry with its marker points, ground and rocks, and one sea. Meshes and collider shapes
 * come from the Models functions; the code here places them and sets the tags, layers and
 * component links.
 */
#include "content/scene/WorldBuilder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/models/WorldMeshes.h"
#include "content/scene/SceneLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/battle/world/Island.h"

namespace Orvik {

namespace {

using engine::GameObject;
using engine::Vector3;

// The index counts from 0 and the name from 1, so index 0 becomes "Rock-1". Numbering restarts on
// each island, so a rock's name is not unique in the scene.
void AddRock(const Models::RockLayout& layout, engine::Transform* island, int index) {
  const Models::RockModel model = Models::BuildRockModel(layout);
  GameObject* rock = GameObject::Create("Rock-" + std::to_string(index + 1), island);
  rock->tag = "Obstacle";
  rock->layer(SceneLayers::Default);
  rock->transform()->localPosition(layout.position);
  rock->AddComponent<engine::MeshRenderer>()->mesh = model.mesh;
  auto* collider = rock->AddComponent<engine::SphereCollider>();
  // The sphere comes from the same model as the mesh, so the two match; both are relative to the
  // rock's own node.
  collider->center(model.collider.center);
  collider->radius(model.collider.radius);
}

void AddIsland(const Models::IslandLayout& layout, engine::Transform* environment) {
  GameObject* node = GameObject::Create(layout.name, environment);
  node->tag = "Island";
  // Only x and z of the centre are used: a centre of (12, 3, -5) puts the node at (12, 0, -5).
  // Heights therefore come from the local points and the meshes beneath it.
  node->transform()->position(Vector3(layout.center.x, 0.0f, layout.center.z));
  Island* island = node->AddComponent<Island>();

  GameObject* center = GameObject::Create("CenterPoint", node->transform());
  center->transform()->localPosition(layout.centerPoint);
  island->centerPoint = center->transform();
  GameObject* spawn = GameObject::Create("SpawnPoint", node->transform());
  spawn->transform()->localPosition(layout.spawnPoint);
  island->spawnPoint = spawn->transform();

  // The walkable ground: the drawn mesh gives the rim, the collider mesh
  // (top and beach, no underwater skirt) is what rays and pieces meet.
  GameObject* ground = GameObject::Create("Ground", node->transform());
  ground->tag = "Island";
  ground->layer(SceneLayers::Island);
  // The ground's mesh sits in a filter, which the Island component also keeps, and the renderer is
  // given none directly. Rocks and the sea set theirs on the renderer.
  auto* filter = ground->AddComponent<engine::MeshFilter>();
  filter->sharedMesh = Models::BuildIslandGroundMesh(layout);
  ground->AddComponent<engine::MeshRenderer>();
  ground->AddComponent<engine::MeshCollider>()->sharedMesh(Models::BuildIslandColliderMesh(layout));
  island->groundMesh = filter;

  for (size_t i = 0; i < layout.rocks.size(); ++i) AddRock(layout.rocks[i], node->transform(), static_cast<int>(i));
}

// The sea has no parent, so it is not part of the environment node's tree. The size goes only into
// the drawn mesh; the collider is not given one.
void AddSea(float size) {
  GameObject* sea = GameObject::Create("Sea");
  sea->tag = "Sea";
  sea->layer(SceneLayers::Sea);
  sea->AddComponent<engine::MeshRenderer>()->mesh = Models::BuildSeaMesh(size);
  sea->AddComponent<engine::PlaneCollider>();
}

}  // namespace

// The search starts at 0, so the result is never negative: tops of 0.8 and 1.2 give 1.2, while an
// empty archipelago gives 0.
float GroundHeight(const Models::Archipelago& archipelago) {
  float height = 0.0f;
  for (const Models::IslandLayout& island : archipelago.islands) height = std::max(height, island.topHeight);
  return height;
}

EnvironmentManager* BuildArchipelago(const Models::Archipelago& archipelago) {
  GameObject* node = GameObject::Create("EnvironmentManager");
  auto* environment = node->AddComponent<EnvironmentManager>();
  for (const Models::IslandLayout& island : archipelago.islands) AddIsland(island, node->transform());
  AddSea(archipelago.seaSize);
  return environment;
}

}  // namespace Orvik
