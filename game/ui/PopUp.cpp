/*
 * Gives pop-up panels their shared behaviour: going active or inactive sends the game event that
 * belongs to the pop-up's type, and clip events drive the end of a fade. A close button asks the
 * UI controller to switch the pop-up off. The last step of a fade-out deactivates the object,
 * which in turn runs OnDisable.
 */
#include "game/ui/PopUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/services/SoundManager.h"
#include "game/services/Utilities.h"
#include "game/ui/UIController.h"

namespace Orvik {

void PopUp::AnimationEvent(const std::string& eventName) {
  if (eventName == "DidFadeIn") {
    FaderEvent(true);
  } else if (eventName == "DidFadeOut") {
    // Other event names are ignored.
    FaderEvent(false);
  }
}

void PopUp::OnEnable() {
  if (type == PopUpType::End) {
    Send(GameEventType::HideBattleObjects);
  } else if (type == PopUpType::Start) {
    Send(GameEventType::ShowBattleObjects);
  }
}

void PopUp::ButtonHandler(engine::Button* sender) {
  if (sender == nullptr) return;
  const std::string& name = sender->gameObject()->name();
  // A close button does nothing but sound and haptics until a controller has registered the
  // pop-up.
  if ((name == "CloseBtn" || name == "CloseBackgroundBtn") && _uiController != nullptr) {
    _uiController->SwitchPopUpState(type, false, 0);
  }
  if (SoundManager::Instance != nullptr) SoundManager::Instance->Play(UISfx::Type::ButtonTap, 0.0f);
  Utilities::Haptic();
}

void PopUp::OnDisable() {
  if (type == PopUpType::Settings) Send(GameEventType::ShowGameMenu);
}

void PopUp::FaderEvent(bool didFadeIn) {
  if (!didFadeIn) {
    if (fader != nullptr) fader->SetActive(false);
    // For the settings pop-up this also sends ShowGameMenu, through OnDisable.
    gameObject()->SetActive(false);
    return;
  }
  if (content != nullptr) content->SetActive(false);
  if (type == PopUpType::End) Send(GameEventType::ShowMergeManager);
}

void PopUp::SwitchButtonInteraction(const std::vector<engine::Button*>& buttons, bool state) {
  for (engine::Button* button : buttons) SwitchButtonInteraction(button, state);
}

void PopUp::SwitchButtonInteraction(engine::Button* button, bool state) {
  // Null entries are skipped, so a button list may have unset elements.
  if (button != nullptr) button->interactable(state);
}

void PopUp::Send(GameEventType eventType) {
  if (EventManager::Instance != nullptr) {
    EventManager::Instance->SendEvent(eventType);
  } else {
    EventManager::gameEvent.Invoke(eventType);
  }
}

}  // namespace Orvik
