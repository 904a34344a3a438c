#include "game/ui/TutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "game/core/Config.h"
#include "game/core/Gamification.h"

namespace Orvik {

namespace {

// Tapping the battle button at this start level ends the tutorial.
constexpr int kCompletingStartLevel = 3;

// The object and all its ancestors are switched on. Read from the objects'
// own flags rather than the cached activeInHierarchy: the upgrade board shows
// its step from its own OnEnable, and while the engine's activation walk
// runs that callback the board's buttons have not had their cached flag
// refreshed yet.
bool IsActiveInHierarchy(const engine::GameObject& object) {
  for (const engine::Transform* node = object.transform(); node != nullptr; node = node->parent()) {
    if (!node->gameObject()->activeSelf()) return false;
  }
  return true;
}

}  // namespace

void TutorialManager::Awake() {
  if (Instance != nullptr && Instance != this) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
  _didComplete = engine::Platform::preferences().HasKey(Config::ppTutorialComplete);
}

void TutorialManager::Start() {
  if (Instance != this) return;  // a second instance, on its way out
  if (thumb == nullptr) {
    engine::Log::Error("TutorialManager: no thumb is set; the tutorial hand cannot be shown");
    return;
  }
  engine::Transform* parent = thumb->transform()->parent();
  thumbContainer = parent != nullptr ? parent->gameObject() : nullptr;
}

void TutorialManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

const TutorialStep* TutorialManager::FindStep(TutorialType type) const {
  for (const TutorialStep& step : types) {
    if (step.type == type) return &step;
  }
  return nullptr;
}

void TutorialManager::Show(TutorialType type) {
  if (_didComplete) return;
  const TutorialStep* step = FindStep(type);
  if (step == nullptr) {
    _currentStep.reset();
    return;
  }
  _currentStep = *step;
  if (thumb == nullptr) return;
  engine::Transform* placement = _currentStep->placement.get();
  if (placement == nullptr || !IsActiveInHierarchy(*placement->gameObject())) return;
  engine::Transform* hand = thumb->transform();
  hand->position(placement->position());
  hand->localScale(placement->localScale());
  thumb->SetActive(true);
}

void TutorialManager::ActionHandler(TutorialType type) {
  if (_didComplete) return;
  if (_currentStep && _currentStep->type == type && thumb != nullptr) thumb->SetActive(false);
  if (type == TutorialType::TapBattleButton && Gamification::Instance != nullptr &&
      Gamification::Instance->playerStartLevel() == kCompletingStartLevel) {
    engine::Platform::preferences().SetInt(Config::ppTutorialComplete, 1);
    _didComplete = true;
  }
  _currentStep.reset();
}

void TutorialManager::SwitchVisuals(bool state) {
  if (thumbContainer != nullptr) thumbContainer->SetActive(state);
}

void TutorialManager::DestroyInstance() {
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
}

}  // namespace Orvik
