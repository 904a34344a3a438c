#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/geometry/Mesh.h"

namespace engine {

// Holds the mesh of its object; a MeshRenderer on the same object draws it.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;

  Mesh* mesh() const { return sharedMesh.get(); }
};

}  // namespace engine
