/*
 * Turns pointer events and key axes into one press state, one input vector and a pair of press and
 * release signals. Enabling prepares the touch area, resets to idle and joins the event system's
 * list; disabling leaves the list and ends a press in progress. A press records who holds the
 * stick, and drags, lifts and key axes from another holder are then ignored. Each way out of a
 * press goes through Release.
 */
#include "engine/ui/FloatingJoystick.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Looks up an event system with Existing and erases by value, so a second call, as when Destroyed
// follows Disabled, finds nothing to remove.
void Unlist(FloatingJoystick& joystick) {
  if (EventSystem* events = EventSystem::Existing(joystick)) std::erase(events->joysticks(), &joystick);
}
}  // namespace

struct FloatingJoystick::Hooks {
  static const SystemHooks table;
  static void Enabled(Behaviour& b) {
    auto& joystick = static_cast<FloatingJoystick&>(b);
    GameObject* go = joystick.gameObject();
    Graphic* area = go->GetComponent<Graphic>();
    if (area == nullptr) {
      auto* clear = go->AddComponent<Image>();
      clear->color(Color::clear);
      area = clear;
    }
    area->raycastTarget = true;
    // Starts idle with the background hidden; passing false keeps onRelease quiet.
    joystick.Release(false);
    if (EventSystem* events = EventSystem::Of(joystick)) events->joysticks().push_back(&joystick);
  }
  static void Disabled(Behaviour& b) {
    auto& joystick = static_cast<FloatingJoystick&>(b);
    Unlist(joystick);
    joystick.Release(joystick._pressed);
  }
  static void Destroyed(Behaviour& b) { Unlist(static_cast<FloatingJoystick&>(b)); }
};

const SystemHooks FloatingJoystick::Hooks::table{Hooks::Enabled, Hooks::Disabled, Hooks::Destroyed};

const std::vector<FloatingJoystick*>& FloatingJoystick::joysticks() {
  // Gives the returned reference something to refer to while there is no current event system.
  static const std::vector<FloatingJoystick*> none;
  EventSystem* events = EventSystem::current();
  return events != nullptr ? events->joysticks() : none;
}

FloatingJoystick::FloatingJoystick() {
  SetSystemHooks(Hooks::table);
  if (gameObject()->GetComponent<RectTransform>() == nullptr) gameObject()->AddComponent<RectTransform>();
}

Canvas* FloatingJoystick::OwnCanvas() const { return gameObject()->GetComponentInParent<Canvas>(true); }

void FloatingJoystick::OnPointerDown(const PointerEventData& data) {
  if (_pressed) return;
  _pressed = true;
  _pointerId = data.pointerId;
  _input = Vector2(0.0f);
  RectTransform* bg = background.get();
  const Canvas* canvas = OwnCanvas();
  if (bg != nullptr && canvas != nullptr) {
    // The layout is written to the Transform before the world position is set, so the next Sync
    // sees that position as a move and absorbs it into the anchored position.
    bg->SyncLayout();
    bg->transform()->position(canvas->CanvasToWorldPoint(data.position));
    bg->gameObject()->SetActive(true);
  }
  MoveHandle(Vector2(0.0f));
  onPress.Invoke();
}

void FloatingJoystick::OnDrag(const PointerEventData& data) {
  if (!_pressed || _byKeys || data.pointerId != _pointerId) return;
  const RectTransform* bg = background.get();
  const Canvas* canvas = OwnCanvas();
  if (bg == nullptr || canvas == nullptr) return;
  const Vector2 local = bg->WorldToLocalPoint(canvas->CanvasToWorldPoint(data.position));
  // With a 200 x 100 background the radius is (100, 50). A pointer at local (120, 80) gives (1.2,
  // 1.6), length 2, cut to (0.6, 0.8), and the handle goes to (60, 40) at handleRange 1.
  const Vector2 radius = glm::abs(bg->rect().size()) * 0.5f;
  Vector2 input(radius.x > 0.0f ? local.x / radius.x : 0.0f, radius.y > 0.0f ? local.y / radius.y : 0.0f);
  const float length = glm::length(input);
  if (length > 1.0f) input /= length;
  MoveHandle(input * radius * handleRange);
  // Axes are not rescaled past the dead zone: at 0.2, a length of 0.19 reads zero and 0.2 reads
  // 0.2.
  _input = length < deadZone ? Vector2(0.0f) : input;
}

void FloatingJoystick::OnPointerUp(const PointerEventData& data) {
  if (_pressed && !_byKeys && data.pointerId == _pointerId) Release(true);
}

void FloatingJoystick::SteerWithKeys(const Vector2& axes) {
  if (_pressed && !_byKeys) return;
  if (axes == Vector2(0.0f)) {
    if (_pressed) Release(true);
    return;
  }
  const float length = glm::length(axes);
  _input = length > 1.0f ? axes / length : axes;
  // Keys already hold it: only the axes change, and onPress is not repeated.
  if (_pressed) return;
  _pressed = true;
  _byKeys = true;
  onPress.Invoke();
}

void FloatingJoystick::MoveHandle(const Vector2& offset) {
  RectTransform* knob = handle.get();
  const RectTransform* bg = background.get();
  if (knob == nullptr || bg == nullptr) return;
  knob->SyncLayout();
  // The offset is in the background's own space, so the handle follows its rotation and scale
  // whatever the handle's parent is.
  knob->transform()->position(bg->transform()->TransformPoint(Vector3(offset, 0.0f)));
}

void FloatingJoystick::Release(bool notify) {
  const bool wasPressed = _pressed;
  _pressed = false;
  _byKeys = false;
  _input = Vector2(0.0f);
  MoveHandle(Vector2(0.0f));
  if (RectTransform* bg = background.get()) bg->gameObject()->SetActive(false);
  // Comes last, so listeners already read zero axes and an unpressed stick.
  if (notify && wasPressed) onRelease.Invoke();
}

}  // namespace engine
