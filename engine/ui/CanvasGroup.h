#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/animation/AnimationPropertyReceiver.h"

namespace engine {

// Fades and locks a part of the interface at once. Its alpha multiplies the
// alpha of every graphic below it (groups nest by multiplying);
// `interactable` false makes the buttons below it untappable (they still
// catch taps, so nothing beneath them gets one); `blocksRaycasts` false lets
// taps pass through everything below it. A group with `ignoreParentGroups`
// starts afresh: the groups above it do not reach what is below it.
// A disabled group has no effect. Clips drive its alpha through the Custom
// property "alpha".
class CanvasGroup : public Behaviour, public AnimationPropertyReceiver {
 public:
  float alpha() const { return _alpha; }
  // Clamped to 0..1.
  void alpha(float value);
  bool interactable() const { return _interactable; }
  void interactable(bool value);
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void blocksRaycasts(bool value) { _blocksRaycasts = value; }
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void ignoreParentGroups(bool value);

  void SetAnimatedProperty(std::string_view property, float value) override;

  CanvasGroup();

 private:
  struct Hooks;
  // Buttons below show whether they can be tapped now.
  void RefreshButtons() const;

  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
