#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/geometry/Mesh.h"

namespace engine {

// The triangles of a mesh (for ground and other fixed or kinematic things),
// or, when `convex`, the convex hull of its vertices (which can also move
// as part of a dynamic body). The mesh is read when the collider is built:
// after changing the mesh's data, assign it again. A collider without a
// mesh, or with a mesh of no triangles, touches nothing.
class MeshCollider : public Collider {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
  void sharedMesh(std::shared_ptr<Mesh> value);
  bool convex() const { return _convex; }
  void convex(bool value);

  detail::ColliderShape shape() const override;

 private:
  std::shared_ptr<Mesh> _mesh;
  bool _convex = false;
};

}  // namespace engine
