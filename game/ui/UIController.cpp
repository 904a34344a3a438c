#include "game/ui/UIController.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Orvik {

void UIController::Awake() {
  mainCamera = engine::Camera::main();
  canvasRt = GetComponent<engine::RectTransform>();
}

engine::Vector2 UIController::Convert3DPosition(engine::Vector3 pos) const {
  if (mainCamera == nullptr || canvasRt == nullptr) return engine::Vector2(0.0f);
  const engine::Vector3 viewport = mainCamera->WorldToViewportPoint(pos);
  const engine::Rect rect = canvasRt->rect();
  return engine::Vector2(viewport.x * rect.width - rect.width * 0.5f, viewport.y * rect.height - rect.height * 0.5f);
}

}  // namespace Orvik
