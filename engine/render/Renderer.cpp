#include "engine/render/Renderer.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool Renderer::isVisible() const {
  const Camera* camera = Camera::main();
  return camera != nullptr && IsVisibleFrom(*camera);
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
  if (!isActiveAndEnabled()) return false;
  const int layer = gameObject()->layer();
  if (layer < 0 || layer > 31) return false;
  if (((static_cast<uint32_t>(camera.cullingMask) >> layer) & 1u) == 0) return false;
  return GeometryUtility::TestPlanesAABB(camera.frustumPlanes(), bounds());
}

Renderer::~Renderer() { RenderSystem::RemoveRenderer(this); }

namespace {
void RemoveFromRenderers(Behaviour& b) { RenderSystem::RemoveRenderer(static_cast<Renderer*>(&b)); }
const SystemHooks kRendererHooks{
    [](Behaviour& b) { RenderSystem::AddRenderer(static_cast<Renderer*>(&b)); },
    RemoveFromRenderers,
    RemoveFromRenderers,
};
}  // namespace

Renderer::Renderer() { SetSystemHooks(kRendererHooks); }

}  // namespace engine
