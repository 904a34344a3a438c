#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh in one flat colour through its object's transform. The mesh
// is its own `mesh` when set, else the one of a MeshFilter on its object.
class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;
  Color color = Color(1.0f, 1.0f, 1.0f, 1.0f);

  // The mesh drawn (null when there is none).
  Mesh* sharedMesh() const;

  Kind kind() const override { return Kind::Mesh; }
  // The mesh's box carried through the transform (rotation, scale and
  // position); a point at the object's position without a mesh.
  Bounds bounds() const override;

 private:
  // The last world box and what it was carried from: visibility tests ask
  // for it every frame while most objects stand still. It is worked out
  // again when the drawn mesh, that mesh's box or the transform's world
  // stamp differs.
  struct BoundsKey {
    const Mesh* mesh = nullptr;
    Bounds local;
    uint64_t worldStamp = 0;
    bool operator==(const BoundsKey&) const = default;
  };
  mutable BoundsKey _boundsKey;
  mutable Bounds _worldBounds;
};

}  // namespace engine
