#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"

namespace engine {

struct CanvasGroup::Hooks {
  static const SystemHooks table;
  // Only a group switched on its own matters: buttons that wake or sleep
  // with it look at their groups themselves.
  static void Changed(Behaviour& b) {
    auto& group = static_cast<CanvasGroup&>(b);
    if (group.gameObject()->activeInHierarchy()) group.RefreshButtons();
  }
};

const SystemHooks CanvasGroup::Hooks::table{Hooks::Changed, Hooks::Changed, nullptr};

CanvasGroup::CanvasGroup() { SetSystemHooks(Hooks::table); }

void CanvasGroup::alpha(float value) { _alpha = Mathf::Clamp01(value); }

void CanvasGroup::interactable(bool value) {
  if (value == _interactable) return;
  _interactable = value;
  RefreshButtons();
}

void CanvasGroup::ignoreParentGroups(bool value) {
  if (value == _ignoreParentGroups) return;
  _ignoreParentGroups = value;
  RefreshButtons();
}

void CanvasGroup::SetAnimatedProperty(std::string_view property, float value) {
  if (property == "alpha") alpha(value);
}

void CanvasGroup::RefreshButtons() const {
  // Rare (a lock or unlock of a panel), so a plain search is fine.
  for (Button* button : gameObject()->GetComponentsInChildren<Button>(true)) button->RefreshTint();
}

}  // namespace engine
