/*
 * Decides whether a camera sees a renderer and keeps the renderer listed in its scene's
 * RenderSystem. The constructor installs the hooks: the first one adds the renderer, the other two
 * remove it, and the destructor removes it once more.
 */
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
  // Keeps the shift below within the mask's 32 bits; layer 5, for example, tests bit 5, value 32.
  if (layer < 0 || layer > 31) return false;
  if (((static_cast<uint32_t>(camera.cullingMask) >> layer) & 1u) == 0) return false;
  return GeometryUtility::TestPlanesAABB(camera.frustumPlanes(), bounds());
}

Renderer::~Renderer() {
  // Existing rather than Of, so that tearing a renderer down never creates a system.
  if (RenderSystem* registry = RenderSystem::Existing(*this)) registry->RemoveRenderer(this);
}

namespace {
void RemoveFromRenderers(Behaviour& b) {
  auto& renderer = static_cast<Renderer&>(b);
  if (RenderSystem* registry = RenderSystem::Existing(renderer)) registry->RemoveRenderer(&renderer);
}
const SystemHooks kRendererHooks{
    [](Behaviour& b) {
      auto& renderer = static_cast<Renderer&>(b);
      if (RenderSystem* registry = RenderSystem::Of(renderer)) registry->AddRenderer(&renderer);
    },
    RemoveFromRenderers,
    RemoveFromRenderers,
};
}  // namespace

Renderer::Renderer() { SetSystemHooks(kRendererHooks); }

}  // namespace engine
