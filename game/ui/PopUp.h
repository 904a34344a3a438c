#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/characters/AnimationEventHandler.h"
#include "game/core/GameEventType.h"
#include "game/ui/PopUpType.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Orvik {

class EarningCollector;
class UIController;

// Base of every pop-up panel (the end screen, the settings pop-up). Pop-ups
// are scene objects under the canvas' "PopUps" child, switched active and
// inactive by the UI controller, which registers them by type on creation.
// The backdrop's clips report "DidFadeIn" and "DidFadeOut" through
// AnimationEvent.
class PopUp : public AnimationEventHandler {
 public:
  // Set by the controller that registered this pop-up.
  UIController* uiController() const { return _uiController; }
  PopUpType type = PopUpType::None;                   // designer-set
  engine::GameObject* content = nullptr;               // designer-set; the panel
  engine::GameObject* fader = nullptr;                 // designer-set; the backdrop
  std::vector<EarningCollector*> earningCollectors;   // designer-set; the end screen uses element 0
  // The parameter of the last switch.
  int32_t showParam() const { return _showParam; }
  void showParam(int32_t value) { _showParam = value; }

  // "DidFadeIn" -> FaderEvent(true), "DidFadeOut" -> FaderEvent(false).
  void AnimationEvent(const std::string& eventName) override;

  // A button of the pop-up was tapped (told apart by its object's name):
  // "CloseBtn" and "CloseBackgroundBtn" close the pop-up; every button taps.
  virtual void ButtonHandler(engine::Button* sender);

  static void SwitchButtonInteraction(const std::vector<engine::Button*>& buttons, bool state);
  static void SwitchButtonInteraction(engine::Button* button, bool state);

 protected:
  // The end pop-up sends HideBattleObjects, the start pop-up ShowBattleObjects.
  void OnEnable() override;
  // The settings pop-up sends ShowGameMenu.
  void OnDisable() override;
  // Faded out: the backdrop and the pop-up go inactive. Faded in: the panel
  // goes inactive and the end pop-up sends ShowMergeManager.
  virtual void FaderEvent(bool didFadeIn);

  static void Send(GameEventType eventType);

 private:
  friend class UIController;

  UIController* _uiController = nullptr;
  int32_t _showParam = 0;
};

}  // namespace Orvik
