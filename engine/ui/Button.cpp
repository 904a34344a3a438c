/*
 * Keeps a button's pressed flag and its graphic's tint in step with pointer events, enabling and
 * locking. State changes here end in RefreshTint, which asks IsInteractable first and so lets a
 * lock win over a press. The canvas groups are walked anew on each question, and nothing about
 * them is stored.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct Button::Hooks {
  static const SystemHooks table;
  static void Enabled(Behaviour& b) {
    auto& button = static_cast<Button&>(b);
    button.TakeTargetGraphic();
    button.RefreshTint();
  }
  static void Disabled(Behaviour& b) {
    auto& button = static_cast<Button&>(b);
    // A press cut short by disabling must not show again when the button is enabled later.
    button._pressed = false;
    button.RefreshTint();
  }
};

const SystemHooks Button::Hooks::table{Hooks::Enabled, Hooks::Disabled, nullptr};

Button::Button() { SetSystemHooks(Hooks::table); }

void Button::TakeTargetGraphic() {
  if (!_targetGraphic) _targetGraphic = gameObject()->GetComponent<Graphic>();
  if (Graphic* graphic = _targetGraphic.get()) graphic->raycastTarget = true;
}

void Button::targetGraphic(Graphic* value) {
  _targetGraphic = value;
  if (isActiveAndEnabled()) TakeTargetGraphic();
  RefreshTint();
}

void Button::interactable(bool value) {
  if (value == _interactable) return;
  _interactable = value;
  if (!_interactable) _pressed = false;
  RefreshTint();
}

bool Button::IsInteractable() const {
  if (!_interactable) return false;
  for (const GameObject* go = gameObject(); go != nullptr; go = go->parentObject()) {
    bool stop = false;
    for (const Component* c : go->components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(c);
      if (group == nullptr || !group->isActiveAndEnabled()) continue;
      if (!group->interactable()) return false;
      // Noted rather than acted on at once: another group on this same object can still lock the
      // button, and the walk ends after its components.
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) break;
  }
  return true;
}

void Button::RefreshTint() {
  Graphic* graphic = _targetGraphic.get();
  if (graphic == nullptr || transition != Transition::ColorTint) return;
  if (!IsInteractable()) {
    graphic->tintColor(disabledColor);
  } else {
    graphic->tintColor(_pressed && isActiveAndEnabled() ? pressedColor : normalColor);
  }
}

void Button::OnPointerDown(const PointerEventData& data) {
  (void)data;
  if (!IsInteractable()) return;
  _pressed = true;
  RefreshTint();
}

void Button::OnPointerUp(const PointerEventData& data) {
  (void)data;
  // Cleared without asking IsInteractable, so a group that locks during the press cannot leave the
  // flag set.
  _pressed = false;
  RefreshTint();
}

void Button::OnPointerClick(const PointerEventData& data) {
  (void)data;
  // Asked again here because the button may have been locked since the press.
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
