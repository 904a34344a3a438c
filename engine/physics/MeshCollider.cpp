#include "engine/physics/MeshCollider.h"

#include <utility>

namespace engine {

void MeshCollider::sharedMesh(std::shared_ptr<Mesh> value) {
  // Assigning the same mesh again rebuilds too: it may have new data.
  _mesh = std::move(value);
  ShapeChanged();
}

void MeshCollider::convex(bool value) {
  if (_convex == value) return;
  _convex = value;
  ShapeChanged();
}

detail::ColliderShape MeshCollider::shape() const {
  detail::ColliderShape out;
  out.kind = _convex ? detail::ColliderShape::Kind::ConvexMesh : detail::ColliderShape::Kind::Mesh;
  out.mesh = _mesh.get();
  return out;
}

}  // namespace engine
