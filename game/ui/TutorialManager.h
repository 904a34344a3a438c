#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/ui/TutorialStep.h"
#include "game/ui/TutorialType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Orvik {

// Guides a first-time player with a pointing hand: the upgrade board shows
// and reports TapBattleButton and PurchaseCard, the end screen
// TapBattleEarning. The guide ends for good when the battle button is tapped
// at start level 3; the preference "TutorialComplete" then keeps it ended.
class TutorialManager : public engine::Behaviour {
 public:
  static inline TutorialManager* Instance = nullptr;

  engine::GameObject* thumb = nullptr;     // designer-set; the hand
  std::vector<TutorialStep> types;         // designer-set; one step per type
  engine::GameObject* thumbContainer = nullptr;  // the hand's parent, taken before the first frame
  // The step last shown, or none.
  const TutorialStep* currentStep() const { return _currentStep ? &*_currentStep : nullptr; }

  bool didComplete() const { return _didComplete; }

  // Points the hand at the step's placement. Nothing once complete; a type
  // with no step, or a step whose placement is missing or inactive, shows
  // nothing (the step still becomes current).
  void Show(TutorialType type);
  // The player did the action of `type`: the hand hides when that step is
  // current; TapBattleButton at start level 3 completes the tutorial.
  void ActionHandler(TutorialType type);
  // Shows or hides the hand's container.
  void SwitchVisuals(bool state);
  // Deactivates the manager's object and destroys it with the manager.
  void DestroyInstance();

  static void ResetStatics() { Instance = nullptr; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  const TutorialStep* FindStep(TutorialType type) const;

  // A copy, so later edits of `types` leave it valid.
  std::optional<TutorialStep> _currentStep;
  bool _didComplete = false;
};

}  // namespace Orvik
