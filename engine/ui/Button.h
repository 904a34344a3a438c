#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

// A tappable control. A tap (press and release on it) calls onClick while the
// button is interactable: its own flag set and no canvas group above it
// (up to one that ignores its parents) locked. A button that is not
// interactable still catches taps, so nothing beneath it gets them.
// Listeners usually tell buttons apart by their object's name.
//
// The target graphic is what gets tapped and tinted; when none is set, the
// first graphic on the button's object is taken. Enabling the button marks
// it as a tap target.
class Button : public Behaviour, public PointerHandler {
 public:
  enum class Transition : int32_t { None = 0, ColorTint = 1 };

  Signal<> onClick{"onClick", this};

  Graphic* targetGraphic() const { return _targetGraphic.get(); }
  void targetGraphic(Graphic* value);
  Transition transition = Transition::ColorTint;
  Color normalColor = Color::white;
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

  bool interactable() const { return _interactable; }
  void interactable(bool value);
  // The own flag and every canvas group above it.
  bool IsInteractable() const;
  bool isPressed() const { return _pressed; }

  // Sets the target graphic's tint from the current state.
  void RefreshTint();

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

  Button();

 private:
  struct Hooks;
  void TakeTargetGraphic();

  Ref<Graphic> _targetGraphic;
  bool _interactable = true;
  bool _pressed = false;
};

}  // namespace engine
