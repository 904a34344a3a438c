#pragma once

#include "engine/math/Math.h"

namespace engine {

class Graphic;

// One pointer event as a handler gets it. Positions are canvas points of the
// handler's canvas (lower-left origin, +y up, canvas units).
struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0.0f};
  // Where this pointer went down.
  Vector2 pressPosition{0.0f};
  // The move since this pointer's previous event.
  Vector2 delta{0.0f};
  // The tap target the pointer went down on.
  Graphic* pressTarget = nullptr;
};

// Implemented by a component that reacts to taps (a button, the joystick, a
// game's own touch area). The event system finds the handler of a tap by
// starting at the tap target it hit and going up the hierarchy to the first
// object with an active and enabled handler, which then gets:
// OnPointerDown when the pointer goes down; OnDrag for each move while it is
// down (wherever the pointer is); OnPointerUp when it is lifted; and
// OnPointerClick after that, when it was lifted over the same handler.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) { (void)data; }
  virtual void OnDrag(const PointerEventData& data) { (void)data; }
  virtual void OnPointerUp(const PointerEventData& data) { (void)data; }
  virtual void OnPointerClick(const PointerEventData& data) { (void)data; }
};

}  // namespace engine
