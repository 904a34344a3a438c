#pragma once

#include <vector>

#include "content/models/ModelData.h"
#include "game/battle/world/Collectible.h"

namespace Orvik::Models {

// The body model of one animal kind, as the animal's root expects it:
// [0] the body (named after the kind), [1] "Asset", its first child, the
// node the idle and flee animation turns, lifts and scales, [2] "Model",
// the first child of the asset with the mesh renderer, raised to the
// island's top height (the animal's root stands at height 0), and [3]
// "Shadow", a blob shadow under it. The animal faces +z.
struct AnimalModel {
  Collectible::Type type = Collectible::Type::None;
  std::vector<ModelNode> nodes;
  // Nose to tail, in world units.
  float length = 0.0f;
};

struct AnimalModels {
  static constexpr const char* assetNode = "Asset";
  static constexpr const char* modelNode = "Model";
  static constexpr const char* shadowNode = "Shadow";

  // The kind's name ("Duck" ...); "None" for none.
  static const char* Name(Collectible::Type type);
  // Nose-to-tail length: 0.4 for a duck up to 1.0 for a cow.
  static float Length(Collectible::Type type);
  // `groundHeight`: the top height of the islands the animal stands on.
  // An unknown kind gets an empty node list.
  static AnimalModel Build(Collectible::Type type, float groundHeight);
  // The collider of the shared animal root (every kind), which the
  // characters touch to eat it.
  static SphereShape RootCollider(float groundHeight);
};

}  // namespace Orvik::Models
