#pragma once

#include <memory>
#include <vector>

#include "content/models/ModelData.h"

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace Orvik {

// Turns the plain model descriptions of content/models into scene objects.

// Gives `root` the first node's placement and mesh and creates the other
// nodes under it (a mesh renderer on each node with a mesh). Returns the
// objects in node order (the first is `root`).
std::vector<engine::GameObject*> BuildModelNodes(engine::GameObject& root, const std::vector<Models::ModelNode>& nodes);

// Puts `object` and everything under it on the physics layer.
void SetLayerInTree(engine::GameObject& object, int layer);

// An animator controller with one state per clip, named after the clip (the
// first is the default state). The clips' curves animate the nodes they
// name, found from the model's root; their events keep their names.
std::shared_ptr<const engine::AnimatorController> BuildAnimatorController(
    const std::vector<Models::ClipData>& clips, const std::vector<Models::ModelNode>& nodes);

}  // namespace Orvik
