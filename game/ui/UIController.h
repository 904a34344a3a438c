#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Orvik {

// The screen-level user interface on the game's canvas. For now only what
// the power bars need: the main camera, the canvas rect and the world to
// canvas conversion; the menu, tap blocker, fader and pop-ups join it later.
class UIController : public engine::Behaviour {
 public:
  engine::Camera* mainCamera = nullptr;
  engine::RectTransform* canvasRt = nullptr;

  // A world position on the canvas, relative to its centre, in canvas units.
  engine::Vector2 Convert3DPosition(engine::Vector3 pos) const;

 protected:
  void Awake() override;
};

}  // namespace Orvik
