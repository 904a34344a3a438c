/*
 * Taps buttons the way a finger would: at the centre of their graphic, and only when the event
 * system finds that button on top there. CanTap makes that check and Tap repeats it before sending
 * the pointer event, so callers may use Tap directly. ButtonUnderTutorialHand works the other way
 * round, from a point on the screen to the button beneath it.
 */
#include "app/autopilot/ScreenTaps.h"

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/ui/TutorialManager.h"

namespace OrvikAutopilot {

namespace {

// Depth first, in child order.
engine::Transform* FindDescendant(engine::Transform& root, std::string_view name) {
  for (engine::Transform* child : root.children()) {
    // A child's own name is compared before its descendants are searched; the root's name is not
    // compared at all.
    if (child->gameObject()->name() == name) return child;
    if (engine::Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

// A node counts as being under itself.
bool IsUnder(const engine::Transform* node, const engine::Transform* ancestor) {
  for (; node != nullptr; node = node->parent()) {
    if (node == ancestor) return true;
  }
  return false;
}

// How far inside the fingertip's edge the hand's point is taken, in canvas
// points: the tip itself lies on the edge of the finger's rect.
constexpr float kFingertipInset = 4.0f;

}  // namespace

ScreenTaps::ScreenTaps(const engine::Scene& scene) : _scene(scene) {}

bool ScreenTaps::CanTap(const engine::Button* button) {
  if (button == nullptr || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
  const engine::Graphic* graphic = button->targetGraphic();
  if (graphic == nullptr) return false;
  const engine::Graphic* top = engine::EventSystem::TopTargetAt(graphic->canvasRect().center());
  // The top graphic may be a label or icon inside the button, so its nearest Button upwards is
  // compared rather than the graphic itself.
  return top != nullptr && top->gameObject()->GetComponentInParent<engine::Button>() == button;
}

bool ScreenTaps::Tap(const engine::Button* button) {
  if (!CanTap(button)) return false;
  engine::EventSystem::Tap(button->targetGraphic()->canvasRect().center(), pointerId);
  // True means that the tap was sent, not that the button has done its work.
  return true;
}

engine::Button* ScreenTaps::ButtonUnderTutorialHand() const {
  const Orvik::TutorialManager* tutorial = Orvik::TutorialManager::Instance;
  if (tutorial == nullptr || tutorial->didComplete() || tutorial->thumb == nullptr ||
      !tutorial->thumb->activeInHierarchy()) {
    return nullptr;
  }
  engine::Transform* thumb = tutorial->thumb->transform();
  const engine::Transform* fingerNode = FindDescendant(*thumb, "Finger");
  const engine::Graphic* finger =
      fingerNode != nullptr ? fingerNode->gameObject()->GetComponent<engine::Graphic>() : nullptr;
  if (finger == nullptr) return nullptr;
  const engine::Rect tip = finger->canvasRect();
  // With the top edge at 200 the point lies at 196, inside the finger's rect.
  const engine::Vector2 point(tip.center().x, tip.yMax() - kFingertipInset);
  for (engine::Graphic* target : engine::EventSystem::RaycastAll(point)) {
    // The hand is drawn over the button it points at, so its own graphics are passed over.
    if (IsUnder(target->transform(), thumb)) continue;
    // The first hit outside the hand decides. If it belongs to no button the result is null, and
    // nothing beneath it is tried.
    return target->gameObject()->GetComponentInParent<engine::Button>();
  }
  return nullptr;
}

}  // namespace OrvikAutopilot
