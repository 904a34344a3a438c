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
  if (drawn == nullptr) return Bounds(transform()->position(), Vector3(0.0f));
  return drawn->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace engine
