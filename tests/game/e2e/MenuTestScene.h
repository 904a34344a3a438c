#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/battle/world/CharacterManager.h"
#include "game/ui/PowerBarManager.h"
#include "game/ui/UIController.h"
#include "game/ui/UpgradeBoard.h"
#include "tests/game/GameTestScene.h"

namespace OrvikTest {

// The game's own scene from the default content, past its warm-up, with the
// menu's pieces at hand; buttons are tapped at their canvas points.
class MenuTestScene : public GameTestScene {
 protected:
  // Loads the main scene and waits for the warm-up's tap blocker to lift.
  void LoadMenu() {
    ASSERT_TRUE(LoadMainScene());
    ASSERT_TRUE(TickUntil([&] { return CountEvents(Orvik::GameEventType::DeactivateTapBlocker) >= 1; }));
    manager = Orvik::CharacterManager::Instance;
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->powerBarManager, nullptr);
    controller = manager->powerBarManager->uiController;
    ASSERT_NE(controller, nullptr);
    board = controller->upgradeBoard;
    ASSERT_NE(board, nullptr);
  }

  // A tap in the middle of the button's own graphic, handled the next frame.
  void Tap(const engine::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->targetGraphic(), nullptr) << button->gameObject()->name();
    engine::EventSystem::Tap(button->targetGraphic()->canvasRect().center());
    Tick();
  }

  Orvik::CharacterManager* manager = nullptr;
  Orvik::UIController* controller = nullptr;
  Orvik::UpgradeBoard* board = nullptr;
};

}  // namespace OrvikTest
