/*
 * Chooses the mesh to draw, its own before the filter's, and caches that mesh's world box.
 * Although const, bounds() rewrites the cache, so calls from several threads on one renderer need
 * outside locking.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshRenderer::sharedMesh() const {
  if (mesh) return mesh.get();
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter != nullptr ? filter->mesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* drawn = sharedMesh();
  const Transform* t = transform();
  // The local box is part of the key because it can change under the same mesh pointer.
  const BoundsKey key{drawn, drawn != nullptr ? drawn->bounds() : Bounds(), t->worldStamp()};
  if (key == _boundsKey) return _worldBounds;
  _worldBounds = drawn != nullptr ? drawn->bounds().Transformed(t->localToWorldMatrix())
                                  : Bounds(t->position(), Vector3(0.0f));
  _boundsKey = key;
  return _worldBounds;
}

}  // namespace engine
