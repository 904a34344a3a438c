/*
 * Tests the tutorial manager: Show moves the hand to the placement of a step and makes that step
 * current, and ActionHandler ends it when the player acts. StartTutorial builds a manager with
 * three placements whose order in types the tests rely on by index. Completion is kept as a
 * preference key, so a test that needs it present or absent has to arrange that before
 * StartTutorial.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "game/core/Config.h"
#include "game/ui/TutorialManager.h"
#include "tests/game/ProgressionTestScene.h"

namespace OrvikTest {
namespace {

using Orvik::TutorialManager;
using Orvik::TutorialType;

// Gamification over the small table (start levels 1-4) and a tutorial whose
// hand sits in a container, with one placement per step type.
class TutorialManagerTest : public ProgressionTestScene {
 protected:
  void StartTutorial() {
    StartGame();
    // This object carries the manager and is also the hand's parent, which the manager takes as
    // thumbContainer.
    engine::GameObject* container = engine::GameObject::Create("Tutorial");
    tutorial = container->AddComponent<TutorialManager>();
    hand = engine::GameObject::Create("Thumb", container->transform());
    hand->SetActive(false);
    tutorial->thumb = hand;
    const TutorialType stepTypes[] = {TutorialType::TapBattleButton, TutorialType::TapBattleEarning,
                                      TutorialType::PurchaseCard};
    // The placements stand at x = 100, 200 and 300 in the order of stepTypes, so the hand's
    // position tells which step was used. The mirrored x scale differs from a default scale and
    // shows that the scale is taken over too.
    float x = 100.0f;
    for (TutorialType type : stepTypes) {
      engine::GameObject* placement = engine::GameObject::Create("Placement");
      placement->transform()->position(engine::Vector3(x, 200.0f, 0.0f));
      placement->transform()->localScale(engine::Vector3(-1.0f, 1.0f, 1.0f));
      tutorial->types.push_back({type, placement->transform()});
      x += 100.0f;
    }
    Tick();
  }

  void SetStartLevel(int level) { data().playerStartLevel = level; }
  static bool StoredComplete() {
    // Only the presence of the key is checked, whatever value it holds.
    return engine::Platform::preferences().HasKey(Orvik::Config::ppTutorialComplete);
  }

  TutorialManager* tutorial = nullptr;
  engine::GameObject* hand = nullptr;
};

TEST_F(TutorialManagerTest, ShowMovesTheHandToTheStepsPlacementAndTheActionHidesIt) {
  StartTutorial();
  EXPECT_EQ(tutorial->thumbContainer, hand->transform()->parent()->gameObject());

  tutorial->Show(TutorialType::TapBattleEarning);
  ASSERT_TRUE(hand->activeSelf());
  // TapBattleEarning is the second step type, so its placement is at x = 200.
  EXPECT_EQ(hand->transform()->position(), engine::Vector3(200.0f, 200.0f, 0.0f));
  EXPECT_EQ(hand->transform()->localScale(), engine::Vector3(-1.0f, 1.0f, 1.0f));
  ASSERT_NE(tutorial->currentStep(), nullptr);
  EXPECT_EQ(tutorial->currentStep()->type, TutorialType::TapBattleEarning);

  tutorial->ActionHandler(TutorialType::TapBattleEarning);
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_EQ(tutorial->currentStep(), nullptr);
}

TEST_F(TutorialManagerTest, AnotherStepsActionLeavesTheHandButClearsTheCurrentStep) {
  StartTutorial();
  tutorial->Show(TutorialType::TapBattleButton);
  tutorial->ActionHandler(TutorialType::PurchaseCard);
  // The action belongs to a different step than the one shown, so the hand is not hidden, although
  // the current step is still dropped.
  EXPECT_TRUE(hand->activeSelf());
  EXPECT_EQ(tutorial->currentStep(), nullptr);
}

TEST_F(TutorialManagerTest, AnInactiveOrMissingPlacementShowsNothing) {
  StartTutorial();
  tutorial->types[0].placement->gameObject()->SetActive(false);
  tutorial->Show(TutorialType::TapBattleButton);
  EXPECT_FALSE(hand->activeSelf());
  ASSERT_NE(tutorial->currentStep(), nullptr) << "the step stays current";
  EXPECT_EQ(tutorial->currentStep()->type, TutorialType::TapBattleButton);

  // Index 2 is the PurchaseCard entry. With no entry for the step, the current step becomes null,
  // unlike above, where an inactive placement leaves it set.
  tutorial->types.erase(tutorial->types.begin() + 2);
  tutorial->Show(TutorialType::PurchaseCard);
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_EQ(tutorial->currentStep(), nullptr);
}

// Shows its step whenever it is switched on, as the upgrade board does.
class ShowsOnEnable : public engine::Behaviour {
 protected:
  void OnEnable() override {
    if (TutorialManager::Instance != nullptr) TutorialManager::Instance->Show(TutorialType::PurchaseCard);
  }
};

TEST_F(TutorialManagerTest, APanelSwitchedOnShowsTheStepOfAButtonInsideIt) {
  StartTutorial();
  engine::GameObject* board = engine::GameObject::Create("Board");
  // The board is off before the component is added, so the step is first shown by the SetActive
  // call further down.
  board->SetActive(false);
  board->AddComponent<ShowsOnEnable>();
  engine::GameObject* button = engine::GameObject::Create("CardButton", board->transform());
  engine::GameObject* placement = engine::GameObject::Create("Placement", button->transform());
  placement->transform()->position(engine::Vector3(40.0f, 50.0f, 0.0f));
  // Moves the PurchaseCard step from its usual placement to one two levels below the board.
  tutorial->types[2].placement = placement->transform();

  board->SetActive(true);
  // Show runs while the board is still being switched on, and the nested placement must already
  // count as active by then, or the hand would stay hidden.
  EXPECT_TRUE(hand->activeSelf());
  EXPECT_EQ(hand->transform()->position(), engine::Vector3(40.0f, 50.0f, 0.0f));
}

TEST_F(TutorialManagerTest, OnlyTheBattleButtonAtStartLevelThreeCompletesTheTutorial) {
  struct Case {
    int startLevel;
    TutorialType action;
    bool completes;
  };
  // Both conditions are needed: the battle button at levels 2 and 4 does not complete the
  // tutorial, and neither do the other two actions at level 3.
  const Case cases[] = {
      {2, TutorialType::TapBattleButton, false},
      {4, TutorialType::TapBattleButton, false},
      {3, TutorialType::PurchaseCard, false},
      {3, TutorialType::TapBattleEarning, false},
      {3, TutorialType::TapBattleButton, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("start level " + std::to_string(c.startLevel) + ", action " +
                 std::to_string(static_cast<int>(c.action)));
    // The key is removed before the manager starts, so a completion stored earlier cannot decide
    // the case.
    engine::Platform::preferences().DeleteKey(Orvik::Config::ppTutorialComplete);
    StartTutorial();
    SetStartLevel(c.startLevel);
    tutorial->ActionHandler(c.action);
    EXPECT_EQ(tutorial->didComplete(), c.completes);
    EXPECT_EQ(StoredComplete(), c.completes);
    if (c.completes) {
      // The default of -1 keeps a value that cannot be read from passing for the stored 1.
      EXPECT_EQ(engine::Platform::preferences().GetInt(Orvik::Config::ppTutorialComplete, -1), 1);
    }
  }
}

TEST_F(TutorialManagerTest, AStoredCompletionShowsNoHandAndIgnoresActions) {
  // Any value counts: only the key's presence is read.
  engine::Platform::preferences().SetString(Orvik::Config::ppTutorialComplete, "yes");
  StartTutorial();
  EXPECT_TRUE(tutorial->didComplete());
  tutorial->Show(TutorialType::TapBattleButton);
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_EQ(tutorial->currentStep(), nullptr);

  // The hand is turned on by the test and the level is the completing one, so a handler that still
  // acted could be noticed by a hidden hand or by "yes" being overwritten.
  hand->SetActive(true);
  SetStartLevel(3);
  tutorial->ActionHandler(TutorialType::TapBattleButton);
  EXPECT_TRUE(hand->activeSelf());
  EXPECT_EQ(engine::Platform::preferences().GetString(Orvik::Config::ppTutorialComplete), "yes");
}

TEST_F(TutorialManagerTest, ASecondManagerRemovesItselfAndTheFirstStaysTheInstance) {
  StartTutorial();
  // The second manager removes itself, so this pointer is not used again after the frame below.
  auto* second = engine::GameObject::Create("Tutorial2")->AddComponent<TutorialManager>();
  Tick();
  EXPECT_EQ(TutorialManager::Instance, tutorial);
  (void)second;

  // Once the only remaining manager is destroyed, the instance pointer must be null and not point
  // to the old object.
  tutorial->DestroyInstance();
  Tick();
  EXPECT_EQ(TutorialManager::Instance, nullptr);
}

}  // namespace
}  // namespace OrvikTest
