#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/battle/characters/AnimationEventHandler.h"
#include "game/core/EarningCollectionEventType.h"
#include "game/core/EventChannel.h"
#include "game/core/GameEventType.h"
#include "game/core/UIRefreshType.h"
#include "game/ui/PopUpType.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Orvik {

class Fader;
class PopUp;
class UpgradeBoard;

// The screen-level interface on the game's canvas: the menu and the battle
// header, the gold and arena labels, the full-screen tap blocker, the fader
// and the pop-ups. It turns game events into visible changes (hides the
// upgrade board for a battle, runs the post-battle pause before the end
// screen, fades the battle away once its earnings are collected) and converts
// world positions into canvas positions for the power bars.
//
// Scene shape: the component sits on the canvas; its direct child "PopUps"
// holds the pop-up panels, registered by type on creation (the first of a
// type wins).
class UIController : public AnimationEventHandler {
 public:
  UpgradeBoard* upgradeBoard = nullptr;             // designer-set; the menu's upgrade board
  engine::GameObject* menu = nullptr;               // designer-set
  engine::Text* goldTxt = nullptr;                  // designer-set
  engine::GameObject* battleHeader = nullptr;       // designer-set
  engine::Text* gameLevelTxt = nullptr;             // designer-set
  Fader* fader = nullptr;                           // designer-set
  engine::GameObject* tapBlocker = nullptr;         // designer-set
  engine::RectTransform* floatingJoystick = nullptr;  // designer-set; the joystick's touch area
  engine::GameObject* floatingJoystickBg = nullptr;   // designer-set; not touched here
  engine::Camera* mainCamera = nullptr;             // the main camera, taken on creation
  engine::RectTransform* canvasRt = nullptr;        // the controller's own rect, taken on creation
  std::unordered_map<PopUpType, PopUp*> popUpLib;

  void GameEventHandler(GameEventType eventType);
  void RefreshHandler(UIRefreshType refreshType);
  void EarningCollectionEventHandler(EarningCollectionEventType eventType);
  void StartBattleHandler();
  // The menu's buttons: "SettingsBtn" opens the settings pop-up; every
  // button gives a haptic pulse and the tap sound.
  void ButtonHandler(engine::Button* sender);

  // A delay of exactly 0 switches at once; any other delay switches after
  // the wait, under the tap blocker.
  void ShowPopUp(PopUpType type, float delay, int32_t showParam);
  void HidePopUp(PopUpType type, float delay);
  void PopUpStateHandler(PopUpType type, bool state, float delay, int32_t showParam);
  engine::Routine PopUpDelayedStateHandler(PopUpType type, bool state, float delay, int32_t showParam);
  // Does nothing for a type with no registered pop-up. The settings pop-up
  // hides the tutorial hand while it is open.
  void SwitchPopUpState(PopUpType type, bool state, int32_t showParam);
  bool IsPopUpActive(PopUpType type) const;
  PopUp* GetPopUp(PopUpType type) const;

  // "ARENA " and the game level.
  void UpdateHeader();
  // The post-battle pause under the tap blocker, then the final states, the
  // menu and the end pop-up.
  engine::Routine ShowLevelEnd();
  // The joystick's touch area takes the size of the whole canvas.
  void ResizeJoystick();

  // A world position as a canvas position relative to the canvas centre.
  engine::Vector2 Convert3DPosition(engine::Vector3 pos) const;

  // The level-end routine has started for the current battle: further
  // BattleComplete and BattleTimeout events are ignored until CleanUpBattle.
  bool didStartLevelEnd() const { return _didStartLevelEnd; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void BattleEndHandler(bool hideTimer);
  void RegisterPopUps();
  static void Send(GameEventType eventType);
  static void SetActive(engine::GameObject* go, bool value);

  bool _didStartLevelEnd = false;
  mutable bool _reportedNoProjection = false;
  // End with this component.
  EventConnection _refreshEvents;
  EventConnection _gameEvents;
  EventConnection _earningEvents;
};

}  // namespace Orvik
