#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/geometry/Bounds.h"

namespace engine {

class Camera;

// Base of everything that draws. While active and enabled a renderer is
// listed in RenderSystem::renderers(), which the frontend draws from.
class Renderer : public Behaviour {
 public:
  enum class Kind : int32_t { Mesh = 0, Line = 1, Particles = 2 };

  virtual Kind kind() const = 0;
  // The world-space box around what this renderer draws.
  virtual Bounds bounds() const = 0;

  // Drawn by the main camera: active and enabled, on a layer in the main
  // camera's culling mask, and its world bounds touch the main camera's view
  // volume. False when there is no main camera. Works with no window.
  bool isVisible() const;
  // The same test against a given camera.
  bool IsVisibleFrom(const Camera& camera) const;

  ~Renderer() override;

 protected:
  Renderer();
};

}  // namespace engine
