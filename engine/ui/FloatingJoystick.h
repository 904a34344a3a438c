#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class RectTransform;

// An on-screen stick that appears where the thumb goes down. Its own rect is
// the touch area (usually the lower part of the screen): a press anywhere in
// it moves the background there and shows it; dragging moves the handle
// within the background's radius and sets the axes; lifting the thumb
// recentres the handle, zeroes the axes and hides the background. The
// background's pivot is its centre; its half width and half height are the
// radius along each axis.
//
// The touch area catches taps through the graphic on the joystick's object
// (a clear image is added when there is none), so anything drawn above it,
// such as a tap blocker, takes taps first. One pointer drives it at a time.
// Deactivating it while it is held releases it, with the release
// notification, so a listener never stays pressed.
//
// Keys steer it too (EventSystem::SteerWithKeys): axes other than zero press
// it (without showing the background) and set its axes, zero releases it.
// Whichever of a thumb and the keys holds it first keeps it until released.
class FloatingJoystick : public Behaviour, public PointerHandler {
 public:
  // Designer-set: the background shown while pressed, and the handle on it.
  Ref<RectTransform> background;
  Ref<RectTransform> handle;
  // How far the handle travels, in background radii.
  float handleRange = 1.0f;
  // Below this length (0..1) the axes read 0; the handle still follows.
  float deadZone = 0.0f;

  Signal<> onPress{"onPress", this};
  Signal<> onRelease{"onRelease", this};

  // -1 .. 1 each, (Horizontal, Vertical) never longer than 1.
  float Horizontal() const { return _input.x; }
  float Vertical() const { return _input.y; }
  Vector2 Direction() const { return _input; }
  bool isPressed() const { return _pressed; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  // Axes from the keys, each -1..1; a longer vector is cut to length 1.
  void SteerWithKeys(const Vector2& axes);

  // Joysticks active and enabled, in the order they were enabled.
  static const std::vector<FloatingJoystick*>& joysticks();

  FloatingJoystick();

 private:
  struct Hooks;

  Canvas* OwnCanvas() const;
  void MoveHandle(const Vector2& offset);
  void Release(bool notify);

  Vector2 _input{0.0f};
  int _pointerId = 0;
  bool _pressed = false;
  bool _byKeys = false;
};

}  // namespace engine
