/*
 * Tests that the settings pop-up hides the tutorial hand by switching its container off and on
 * again, and that this stops once the tutorial is complete.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/core/Config.h"
#include "game/ui/TutorialManager.h"
#include "tests/game/ui/flow/UiFlowTestScene.h"

namespace {

using Orvik::TutorialManager;

// The menu's settings pop-up and the tutorial hand in its container.
class TutorialHandSettingsTest : public OrvikTest::UiFlowTestScene {
 protected:
  void LoadWithTutorial() {
    LoadUi([this] {
      // The hand needs a parent of its own, because it is the parent that gets hidden. The thumb
      // is assigned before the first frame, when the manager looks that parent up.
      container = engine::GameObject::Create("ThumbContainer", canvasRoot);
      engine::GameObject* thumb = engine::GameObject::Create("Thumb", container->transform());
      tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
      tutorial->thumb = thumb;
    });
    Tick();
  }

  engine::GameObject* container = nullptr;
  TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialHandSettingsTest, TheHandHidesWhileTheSettingsPopUpIsOpen) {
  LoadWithTutorial();
  TapOn(settingsBtn);
  ASSERT_TRUE(controller->IsPopUpActive(Orvik::PopUpType::Settings));
  EXPECT_FALSE(container->activeSelf());
  TapOn(settingsCloseBtn);
  ASSERT_FALSE(controller->IsPopUpActive(Orvik::PopUpType::Settings));
  EXPECT_TRUE(container->activeSelf());
}

TEST_F(TutorialHandSettingsTest, ACompletedTutorialLeavesTheHandsContainerAlone) {
  // Stored before loading, so the manager already finds the tutorial completed when it starts.
  engine::Platform::preferences().SetInt(Orvik::Config::ppTutorialComplete, 1);
  LoadWithTutorial();
  // Switched off beforehand: a manager that still reacted to the pop-up closing would turn the
  // container on again.
  container->SetActive(false);
  TapOn(settingsBtn);
  TapOn(settingsCloseBtn);
  EXPECT_FALSE(container->activeSelf());
}

}  // namespace
