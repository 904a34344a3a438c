#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/characters/BattleBoundary.h"
#include "game/ui/BattleTimer.h"
#include "game/ui/Fader.h"
#include "game/ui/PopUp.h"
#include "game/ui/UIController.h"
#include "game/ui/UpgradeBoard.h"
#include "tests/game/battle/characters/CharacterTestScene.h"

namespace OrvikTest {

// The battle world of CharacterTestScene under the screen-level interface:
// a main camera, and a canvas holding the UI controller with its menu
// ("Menu" with the "SettingsBtn" button), upgrade board, battle header and
// labels, the battle timer, a joystick area, the "PopUps" container (the
// `End` and `Settings` pop-ups, each with content, a backdrop and a
// "CloseBtn"), a full-screen tap blocker and the fader on top. Buttons are
// wired to the handlers the way the scene content wires them, so taps go
// through the event system. Game level 3, post-battle pause 1.5 s.
class UiFlowTestScene : public CharacterTestScene {
 public:
  static constexpr float kPostBattleTime = 1.5f;

  UiFlowTestScene() {
    settings.postBattleTime = kPostBattleTime;
    settings.battleBoundarySettings.radius = 30.0f;
    settings.battleBoundarySettings.Init();
    SetProgress(/*playerStartLevel=*/1, /*gameLevel=*/3);
  }

  // The interface with the world but no battle; `extraUi` adds to the
  // canvas (under `canvasRoot`) after the standard objects.
  void LoadUi(const std::function<void()>& extraUi = [] {}) {
    LoadBattle([&] {
      BuildUi();
      extraUi();
    });
    Finish();
  }

  // The interface over a warmed world with a battle set up, the menu hidden
  // as the preparation leaves it, and the first frame run.
  void StartBattleUi() {
    LoadBattle([&] {
      islands = AddRing(table.opponentCount + 2);
      BuildUi();
    });
    Finish();
    Warm();
    manager->PrepareForBattle();
    Orvik::Config::playerMovementAllowed = true;
    Orvik::EventManager::Instance->SendEvent(Orvik::GameEventType::HideGameMenu);
    Tick();
  }

  // Canvas point of a graphic's centre, for taps.
  static engine::Vector2 CenterOf(const engine::GameObject* go) {
    return go->GetComponent<engine::Graphic>()->canvasRect().center();
  }

  void TapOn(const engine::GameObject* go) {
    engine::EventSystem::Tap(CenterOf(go));
    Tick();
  }

  static int CountTapSounds(const engine::LogCapture& log) {
    int count = 0;
    for (const std::string& line : log.Texts(engine::LogLevel::Debug)) {
      count += line.rfind("SoundManager: UI sound 101 ", 0) == 0 ? 1 : 0;
    }
    return count;
  }

  Orvik::UIController* controller = nullptr;
  Orvik::Fader* fader = nullptr;
  Orvik::PopUp* endPopUp = nullptr;
  Orvik::PopUp* settingsPopUp = nullptr;
  Orvik::BattleTimer* timer = nullptr;
  Orvik::BattleBoundary* boundary = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* settingsBtn = nullptr;
  engine::GameObject* endCloseBtn = nullptr;
  engine::GameObject* settingsCloseBtn = nullptr;
  engine::GameObject* distantWarning = nullptr;
  engine::Transform* canvasRoot = nullptr;
  engine::Transform* popUpsRoot = nullptr;

 protected:
  void BuildUi() {
    using engine::GameObject;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->position(engine::Vector3(0.0f, 20.0f, -15.0f));
    cameraObject->transform()->rotation(engine::Quaternion(glm::radians(engine::Vector3(50.0f, 0.0f, 0.0f))));
    camera = cameraObject->AddComponent<engine::Camera>();

    GameObject* boundaryObject = GameObject::Create("BattleBoundary");
    boundaryObject->AddComponent<engine::LineRenderer>();
    boundary = boundaryObject->AddComponent<Orvik::BattleBoundary>();
    boundary->legendLine = GameObject::Create("Legend", boundaryObject->transform())->AddComponent<engine::LineRenderer>();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    controller = canvas->AddComponent<Orvik::UIController>();
    engine::Transform* root = canvas->transform();
    canvasRoot = root;

    controller->menu = Rect("Menu", root, {0, 0}, {1080, 1920});
    settingsBtn = MakeButton("SettingsBtn", controller->menu->transform(), {400, 800},
                             [this](engine::Button* b) { controller->ButtonHandler(b); });
    controller->upgradeBoard =
        Rect("UpgradeBoard", controller->menu->transform(), {0, -400}, {900, 700})->AddComponent<Orvik::UpgradeBoard>();
    controller->goldTxt = Rect("GoldTxt", root, {-300, 880}, {300, 100})->AddComponent<engine::Text>();
    controller->battleHeader = Rect("BattleHeader", root, {0, 880}, {600, 120});
    controller->gameLevelTxt =
        Rect("GameLevelTxt", controller->battleHeader->transform(), {0, 0}, {400, 100})->AddComponent<engine::Text>();
    controller->battleHeader->SetActive(false);
    GameObject* timerObject = Rect("BattleTimer", root, {0, 700}, {300, 100});
    timer = timerObject->AddComponent<Orvik::BattleTimer>();
    timerObject->SetActive(false);
    controller->floatingJoystick = Rect("Joystick", root, {0, -600}, {1080, 700})->GetComponent<engine::RectTransform>();
    controller->floatingJoystickBg = Rect("JoystickBg", controller->floatingJoystick->transform(), {0, 0}, {300, 300});

    GameObject* popUps = Rect("PopUps", root, {0, 0}, {1080, 1920});
    popUpsRoot = popUps->transform();
    endPopUp = MakePopUp("EndPopUp", popUps->transform(), Orvik::PopUpType::End, endCloseBtn);
    settingsPopUp = MakePopUp("SettingsPopUp", popUps->transform(), Orvik::PopUpType::Settings, settingsCloseBtn);

    GameObject* blocker = Rect("TapBlocker", root, {0, 0}, {1080, 1920});
    blocker->AddComponent<engine::Image>()->raycastTarget = true;
    blocker->SetActive(false);
    controller->tapBlocker = blocker;

    GameObject* faderObject = Rect("Fader", root, {0, 0}, {1080, 1920});
    faderObject->AddComponent<engine::Image>()->raycastTarget = true;
    faderObject->AddComponent<engine::CanvasGroup>();
    fader = faderObject->AddComponent<Orvik::Fader>();
    faderObject->SetActive(false);
    controller->fader = fader;
  }

  // After the player exists: its boundary items and the manager's timer.
  void Finish() {
    manager->battleTimer = timer;
    player->battleBoundary = boundary;
    distantWarning = engine::GameObject::Create("DistantWarning");
    player->distantWarning = distantWarning;
  }

  static engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                  engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->sizeDelta(size);
    rect->anchoredPosition(position);
    return go;
  }

  template <class Handler>
  static engine::GameObject* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                        Handler handler) {
    engine::GameObject* go = Rect(name, parent, position, {160, 120});
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    button->onClick.AddListener(button, [handler, button] { handler(button); });
    return go;
  }

  static Orvik::PopUp* MakePopUp(const std::string& name, engine::Transform* parent, Orvik::PopUpType type,
                                 engine::GameObject*& closeBtn) {
    engine::GameObject* go = Rect(name, parent, {0, 0}, {1080, 1920});
    auto* popUp = go->AddComponent<Orvik::PopUp>();
    popUp->type = type;
    popUp->fader = Rect("Backdrop", go->transform(), {0, 0}, {1080, 1920});
    popUp->content = Rect("Content", go->transform(), {0, 0}, {900, 1200});
    closeBtn = MakeButton("CloseBtn", popUp->content->transform(), {350, 500},
                          [popUp](engine::Button* b) { popUp->ButtonHandler(b); });
    go->SetActive(false);
    return popUp;
  }
};

}  // namespace OrvikTest
