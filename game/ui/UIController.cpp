/*
 * Drives the canvas-level interface by translating events on three channels into object switches,
 * label texts and delayed routines. Awake fills the pop-up table and Start connects the channels,
 * so the table is ready before the first event arrives. A battle end travels through
 * BattleEndHandler to ShowLevelEnd, which waits, has the battle finalised and opens the end
 * pop-up. When the earnings are collected, the fader is given CleanUpBattle, whose handling closes
 * that pop-up and re-arms the level-end flag. Timed steps work by sending game events that
 * GameEventHandler then applies to the menu and the tap blocker.
 */
#include "game/ui/UIController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/Config.h"
#include "game/core/Currency.h"
#include "game/core/EventManager.h"
#include "game/core/Finance.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"
#include "game/services/SoundManager.h"
#include "game/services/Utilities.h"
#include "game/ui/BattleTimer.h"
#include "game/ui/Fader.h"
#include "game/ui/PopUp.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UpgradeBoard.h"

namespace Orvik {

namespace {

// Null both without a manager and while the manager has no player, so callers need a single check.
Player* BattlePlayer() {
  return CharacterManager::Instance != nullptr ? CharacterManager::Instance->player : nullptr;
}

// Falls back to 0 when the settings are absent, so the level end still runs through to the menu
// instead of stopping at the pause.
float PostBattleTime() {
  if (Gamification::Instance == nullptr || Gamification::Instance->gameSettings == nullptr) {
    engine::Log::Error("UIController: no game settings for the post-battle time; the end screen opens at once");
    return 0.0f;
  }
  return Gamification::Instance->gameSettings->postBattleTime;
}

void HideBattleTimer() {
  if (CharacterManager::Instance == nullptr) return;
  BattleTimer* timer = CharacterManager::Instance->battleTimer;
  if (timer != nullptr && timer->isActive()) timer->Hide();
}

}  // namespace

void UIController::Awake() {
  mainCamera = engine::Camera::main();
  canvasRt = GetComponent<engine::RectTransform>();
  RegisterPopUps();
}

// The back pointer is set before the type is checked, so a pop-up refused as a duplicate still
// knows its controller, though GetPopUp will not return it. Children without a PopUp component are
// passed over.
void UIController::RegisterPopUps() {
  engine::Transform* container = transform()->Find("PopUps");
  if (container == nullptr) return;
  for (engine::Transform* child : container->children()) {
    auto* popUp = child->gameObject()->GetComponent<PopUp>();
    if (popUp == nullptr) continue;
    popUp->_uiController = this;
    if (!popUpLib.try_emplace(popUp->type, popUp).second) {
      engine::Log::Warning("UIController: pop-up '" + child->gameObject()->name() + "' has the type " +
                           std::to_string(static_cast<int32_t>(popUp->type)) +
                           " of an earlier pop-up; only the first is switched");
    }
  }
}

// The joystick is sized once, 2 seconds after the start. The closing RefreshHandler call writes
// the gold label straight away, since the subscription by itself shows nothing until the next
// refresh event.
void UIController::Start() {
  Invoke("ResizeJoystick", [this] { ResizeJoystick(); }, 2.0f);
  _refreshEvents = EventManager::uiRefreshEvent.Connect([this](UIRefreshType type) { RefreshHandler(type); });
  _gameEvents = EventManager::gameEvent.Connect([this](GameEventType type) { GameEventHandler(type); });
  _earningEvents = EventManager::earningCollectionEvent.Connect(
      [this](EarningCollectionEventType type) { EarningCollectionEventHandler(type); });
  RefreshHandler(UIRefreshType::All);
}

// --- Channels ----------------------------------------------------------------

void UIController::GameEventHandler(GameEventType eventType) {
  switch (eventType) {
    case GameEventType::PrepareForBattle:
      UpdateHeader();
      if (upgradeBoard != nullptr) SetActive(upgradeBoard->gameObject(), false);
      break;
    case GameEventType::CleanUpBattle:
      // Clearing the flag lets the next battle's end through; while it stays set, BattleEndHandler
      // drops both end events.
      _didStartLevelEnd = false;
      SwitchPopUpState(PopUpType::End, false, 0);
      if (upgradeBoard != nullptr) SetActive(upgradeBoard->gameObject(), true);
      UpdateHeader();
      break;
    case GameEventType::BattleComplete:
      BattleEndHandler(true);
      break;
    case GameEventType::BattleTimeout:
      BattleEndHandler(false);
      break;
    case GameEventType::ShowGameMenu:
      // The menu and the battle header are switched as a pair in opposite directions, here and in
      // HideGameMenu, so one of them shows at a time.
      SetActive(menu, true);
      SetActive(battleHeader, false);
      break;
    case GameEventType::HideGameMenu:
      SetActive(menu, false);
      SetActive(battleHeader, true);
      break;
    case GameEventType::ActivateTapBlocker:
      SetActive(tapBlocker, true);
      break;
    case GameEventType::DeactivateTapBlocker:
      SetActive(tapBlocker, false);
      break;
    default:
      break;
  }
}

// A battle ends once. A second end event (a stronger opponent touching the
// frozen player during the pause, the countdown reaching zero after the last
// opponent fell) would start a second level-end routine, whose late
// DeactivateTapBlocker would open the earnings to a second collection.
void UIController::BattleEndHandler(bool hideTimer) {
  if (_didStartLevelEnd) {
    engine::Log::Debug(std::string("UIController: ") + (hideTimer ? "BattleComplete" : "BattleTimeout") +
                       " after the battle ended is ignored");
    return;
  }
  // Set before the routine starts, so an end event raised during the freeze or the pause already
  // finds it.
  _didStartLevelEnd = true;
  // True for BattleComplete, where the countdown may still be on screen; a timeout leaves the
  // timer as it is.
  if (hideTimer) HideBattleTimer();
  if (Player* player = BattlePlayer()) {
    player->isFrozen(true);
    player->HideBoundaryItems();
  } else {
    engine::Log::Warning("UIController: the battle ended without a player to freeze");
  }
  StartRoutine(ShowLevelEnd());
}

// The mask test lets combined values through as long as they contain the Earnings bits; a refresh
// without them leaves the label alone.
void UIController::RefreshHandler(UIRefreshType refreshType) {
  if ((refreshType & UIRefreshType::Earnings) != UIRefreshType::Earnings) return;
  if (goldTxt != nullptr) goldTxt->text(std::to_string(Finance::GetValue(Currency::Gold)));
}

// Last link of the level end: the end pop-up's collection finishes, and the fader receives
// CleanUpBattle to send. Without a fader the event is not sent, so the end pop-up stays and the
// flag remains set.
void UIController::EarningCollectionEventHandler(EarningCollectionEventType eventType) {
  if (eventType != EarningCollectionEventType::DidCompleteLevelEndEarnings) return;
  if (fader == nullptr) {
    engine::Log::Error("UIController: no fader to clean the battle up with");
    return;
  }
  fader->FadeWithEvents(GameEventType::CleanUpBattle, GameEventType::None);
}

void UIController::StartBattleHandler() {}

// Buttons are told apart by object name, so renaming "SettingsBtn" in the scene would leave it
// with feedback but no pop-up.
void UIController::ButtonHandler(engine::Button* sender) {
  if (sender == nullptr) return;
  if (sender->gameObject()->name() == "SettingsBtn") SwitchPopUpState(PopUpType::Settings, true, 0);
  Utilities::Haptic();
  if (SoundManager::Instance != nullptr) SoundManager::Instance->Play(UISfx::Type::ButtonTap, 0.0f);
}

// --- Pop-ups -------------------------------------------------------------------

void UIController::ShowPopUp(PopUpType type, float delay, int32_t showParam) {
  PopUpStateHandler(type, true, delay, showParam);
}

void UIController::HidePopUp(PopUpType type, float delay) { PopUpStateHandler(type, false, delay, 0); }

// The comparison is exact: 0 switches within this call, so the new state holds on return, while a
// delay of 0.5 returns first and switches half a second later.
void UIController::PopUpStateHandler(PopUpType type, bool state, float delay, int32_t showParam) {
  if (delay == 0.0f) {
    SwitchPopUpState(type, state, showParam);
  } else {
    StartRoutine(PopUpDelayedStateHandler(type, state, delay, showParam));
  }
}

// The blocker goes up before the wait so that no tap can reach the interface in between, and comes
// down after the switch, when the new state is already in place.
engine::Routine UIController::PopUpDelayedStateHandler(PopUpType type, bool state, float delay, int32_t showParam) {
  Send(GameEventType::ActivateTapBlocker);
  co_await engine::Seconds(delay);
  SwitchPopUpState(type, state, showParam);
  Send(GameEventType::DeactivateTapBlocker);
}

// The parameter is stored before activation, so a pop-up can read it as soon as it is enabled.
// Hiding overwrites it too, with 0 when the call comes through HidePopUp.
void UIController::SwitchPopUpState(PopUpType type, bool state, int32_t showParam) {
  PopUp* popUp = GetPopUp(type);
  if (popUp == nullptr) return;
  popUp->showParam(showParam);
  popUp->gameObject()->SetActive(state);
  // The tutorial hand hides while the settings pop-up is open.
  if (type == PopUpType::Settings && TutorialManager::Instance != nullptr &&
      !TutorialManager::Instance->didComplete()) {
    TutorialManager::Instance->SwitchVisuals(!state);
  }
}

// A type that was not registered counts as inactive. The check reads the pop-up's own active flag,
// not that of its parents.
bool UIController::IsPopUpActive(PopUpType type) const {
  const PopUp* popUp = GetPopUp(type);
  return popUp != nullptr && popUp->gameObject()->activeSelf();
}

// Uses find rather than the index operator, which would insert a null entry for an unknown type
// and could not be called from a const method.
PopUp* UIController::GetPopUp(PopUpType type) const {
  const auto found = popUpLib.find(type);
  return found != popUpLib.end() ? found->second : nullptr;
}

// --- Header, level end, joystick -------------------------------------------------

void UIController::UpdateHeader() {
  if (gameLevelTxt == nullptr || Gamification::Instance == nullptr) return;
  gameLevelTxt->text("ARENA " + std::to_string(Gamification::Instance->gameLevel()));
}

// The order matters. Steering and taps stop before the pause. After it, BattleCompleteHandler must
// run before the end pop-up is activated, because BattleEnd reads the player's state and the ranks
// while it is being enabled. The blocker is lifted before the pop-up opens, so its buttons can
// receive taps.
engine::Routine UIController::ShowLevelEnd() {
  Config::playerMovementAllowed = false;
  // Fetched anew here, and the manager is checked again after the pause, so nothing obtained
  // before the wait is relied on afterwards.
  if (Player* player = BattlePlayer()) {
    if (player->joystickTutorial != nullptr && player->joystickTutorial->activeSelf()) {
      player->joystickTutorial->SetActive(false);
    }
  }
  Send(GameEventType::ActivateTapBlocker);

  // The scene keeps running through the pause; only taps and steering stop.
  co_await engine::Seconds(PostBattleTime());

  if (Gamification::Instance != nullptr) Gamification::Instance->battleStartTime = 0.0f;
  if (CharacterManager::Instance != nullptr) CharacterManager::Instance->BattleCompleteHandler();
  Send(GameEventType::ShowGameMenu);
  Send(GameEventType::DeactivateTapBlocker);
  SwitchPopUpState(PopUpType::End, true, 0);
  UpdateHeader();
}

// An area without width is ignored, which keeps the joystick's present size instead of collapsing
// it to nothing.
void UIController::ResizeJoystick() {
  const auto* own = GetComponent<engine::RectTransform>();
  if (own == nullptr || floatingJoystick == nullptr) return;
  const engine::Rect area = own->rect();
  if (area.width <= 0.0f) return;
  floatingJoystick->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, area.width);
  floatingJoystick->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, area.height);
}

// Viewport coordinates run from 0 to 1 from the bottom left, so half the canvas size is subtracted
// to move the origin to the centre. On a 1080 by 1920 canvas a viewport point of (0.75, 0.5) gives
// (270, 0). Without a camera or canvas rect the result is the centre itself.
engine::Vector2 UIController::Convert3DPosition(engine::Vector3 pos) const {
  if (mainCamera == nullptr || canvasRt == nullptr) {
    // Asked for every bar each frame: said once.
    if (!_reportedNoProjection) {
      _reportedNoProjection = true;
      engine::Log::Error("UIController: no main camera or canvas rect to place world positions on the canvas");
    }
    return engine::Vector2(0.0f);
  }
  const engine::Vector3 viewport = mainCamera->WorldToViewportPoint(pos);
  const engine::Rect canvas = canvasRt->rect();
  const float w = canvas.width;
  const float h = canvas.height;
  return engine::Vector2(viewport.x * w - w * 0.5f, viewport.y * h - h * 0.5f);
}

// Without an EventManager the channel is invoked directly, so the listeners, this controller among
// them, still react and a routine can lift the tap blocker it raised.
void UIController::Send(GameEventType eventType) {
  if (EventManager::Instance != nullptr) {
    EventManager::Instance->SendEvent(eventType);
  } else {
    EventManager::gameEvent.Invoke(eventType);
  }
}

// Tolerates unset designer fields, so a scene without, say, a tap blocker skips that switch and
// the rest of the handler goes on.
void UIController::SetActive(engine::GameObject* go, bool value) {
  if (go != nullptr) go->SetActive(value);
}

}  // namespace Orvik
