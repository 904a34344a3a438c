/*
 * Makes the animals in two halves: one generic root with the physics, and a body prefab for each
 * kind that holds just the visible nodes. Both are built from a ground height, so pass the same
 * value to both functions, or the collider and the mesh end up at different heights.
 */
#include "content/scene/CollectiblePrefabs.h"

#include <set>
#include <string>

#include "content/models/AnimalModels.h"
#include "content/scene/ModelInstances.h"
#include "content/scene/SceneLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Orvik {

std::shared_ptr<engine::Prefab> MakeCollectiblePrefab(float groundHeight) {
  const Models::SphereShape shape = Models::AnimalModels::RootCollider(groundHeight);
  return std::make_shared<engine::Prefab>("Collectible", [shape](engine::GameObject& root) {
    root.tag = "Collectible";
    root.layer(SceneLayers::Collectible);
    root.AddComponent<Collectible>();
    auto* rigidbody = root.AddComponent<engine::Rigidbody>();
    rigidbody->useGravity(false);
    rigidbody->constraints(engine::RigidbodyConstraints::FreezeAll);
    auto* collider = root.AddComponent<engine::SphereCollider>();
    collider->center(shape.center);
    collider->radius(shape.radius);
  });
}

void RegisterAnimalBodies(const std::vector<Collectible::Data>& collectibleSet, float groundHeight) {
  std::set<std::string> registered;
  for (const Collectible::Data& data : collectibleSet) {
    // Entries that share a prefab path get one registration, and the type of the first entry
    // decides the model.
    if (!registered.insert(data.prefabPath).second) continue;
    // Built once per path and shared by the instances through the callback.
    auto model = std::make_shared<const Models::AnimalModel>(Models::AnimalModels::Build(data.type, groundHeight));
    engine::Resources::Register(
        data.prefabPath, std::make_shared<engine::Prefab>(Models::AnimalModels::Name(data.type), [model](engine::GameObject& root) {
          BuildModelNodes(root, model->nodes);
          SetLayerInTree(root, SceneLayers::Collectible);
        }));
  }
}

}  // namespace Orvik
