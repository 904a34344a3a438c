/*
 * Moves its own node after a target: Start measures the gap between the two once, and LateUpdate
 * adds that gap to the target's current position.
 */
#include "game/battle/characters/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Orvik {

void CameraFollow::Start() {
  if (characterTransform == nullptr) {
    engine::Log::Error("CameraFollow: '" + gameObject()->name() + "' has no node to follow");
    return;
  }
  cameraOffset = transform()->position() - characterTransform->position();
  desiredPosition = characterTransform->position() + cameraOffset;
  transform()->position(desiredPosition);
}

void CameraFollow::LateUpdate() {
  if (characterTransform == nullptr) return;
  // With an offset of (0, 10, -5), a target at (3, 0, 2) puts this node at (3, 10, -3).
  desiredPosition = characterTransform->position() + cameraOffset;
  transform()->position(desiredPosition);
}

}  // namespace Orvik
