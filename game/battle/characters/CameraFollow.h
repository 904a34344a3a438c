#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace Orvik {

// Sits on the main camera and keeps it at a fixed offset from the followed
// node (the player's character), taken from the scene's layout before the
// first frame, so the view slides along without turning. It follows after
// each frame, once everything has moved.
class CameraFollow : public engine::Behaviour {
 public:
  engine::Transform* characterTransform = nullptr;  // designer-set
  engine::Vector3 desiredPosition{0.0f};
  engine::Vector3 cameraOffset{0.0f};

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace Orvik
