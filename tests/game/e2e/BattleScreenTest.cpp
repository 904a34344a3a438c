/*
 * Loads the main scene and plays its battle screen through events, simulated touches and ticked
 * time, checking what shows, what takes a touch and how the player moves. The fixture keeps the
 * player, the UI controller and the fader's canvas group for the tests to share. Two tests enter a
 * battle through FadeIntoBattle and press the joystick before dragging it; the third stays outside
 * a battle and checks that the scene's references are set. Results depend on how far the clock has
 * been ticked, so the order of events, ticks and checks matters.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/math/Vectors.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/characters/BattleBoundary.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/Config.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"
#include "game/ui/Fader.h"
#include "game/ui/PointCollectLabel.h"
#include "game/ui/PopUp.h"
#include "game/ui/PopUpType.h"
#include "game/ui/BattleTimer.h"
#include "game/ui/PowerBar.h"
#include "game/ui/PowerBarManager.h"
#include "game/ui/RankBox.h"
#include "game/ui/UIController.h"
#include "tests/game/GameTestScene.h"

namespace {

using engine::EventSystem;
using engine::Vector2;
using engine::Vector3;
using Orvik::Config;
using Orvik::GameEventType;
using Orvik::PopUpType;

// The game's own scene from the default content, played through the battle
// screen the way a thumb would: a fade into the battle, the joystick, the
// time-out and the end screen.
class BattleScreenTest : public OrvikTest::GameTestScene {
 protected:
  // A failed assert here makes gtest skip the test body, so the tests use the pointers found below
  // without checking them again.
  void SetUp() override {
    // Seeded before the scene loads, so that engine random draws made during loading repeat from
    // run to run.
    engine::Random::InitState(8);
    ASSERT_TRUE(LoadMainScene());
    Tick();
    ASSERT_NE(Orvik::CharacterManager::Instance, nullptr);
    player = Orvik::CharacterManager::Instance->player;
    ASSERT_NE(player, nullptr);
    ASSERT_NE(Orvik::CharacterManager::Instance->powerBarManager, nullptr);
    controller = Orvik::CharacterManager::Instance->powerBarManager->uiController;
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->fader, nullptr);
    faderGroup = controller->fader->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(faderGroup, nullptr);
    // The controller widens the joystick to the whole canvas two seconds in.
    TickSeconds(2.1);
  }

  // Fades into a battle; the alpha of the cover when the preparation finished.
  float FadeIntoBattle() {
    // Only the preparation is attached to this fade; None leaves the second event slot empty.
    controller->fader->FadeWithEvents(GameEventType::PrepareForBattle, GameEventType::None);
    // A negative value means "not sampled yet". It is also what the caller gets if the preparation
    // never finishes, so a comparison with 1 fails as well.
    float alphaWhenPrepared = -1.0f;
    const bool uncovered = TickUntil(
        [&] {
          const bool preparing = CountEvents(GameEventType::PrepareForBattle) > 0;
          // The event shows that the preparation was asked for, the flag that it is done. The sign
          // test keeps the first sample: later ticks, with the cover already clearing, would
          // overwrite it with a lower alpha.
          if (preparing && Config::fadeActionCompleted && alphaWhenPrepared < 0.0f) {
            alphaWhenPrepared = faderGroup->alpha();
          }
          // Waits for the sample as well as for the hidden fader, so a fader that is inactive
          // before the preparation cannot end the wait.
          return alphaWhenPrepared >= 0.0f && !controller->fader->gameObject()->activeSelf();
        },
        600);
    EXPECT_TRUE(uncovered) << "the fader never uncovered the screen";
    return alphaWhenPrepared;
  }

  // Read from the loaded settings, so the waits below follow the content when the pause is
  // retuned.
  float postBattleTime() const { return Orvik::Gamification::Instance->gameSettings->postBattleTime; }

  // Borrowed from the loaded scene and null until SetUp has run; the fixture does not own them.
  Orvik::Player* player = nullptr;
  Orvik::UIController* controller = nullptr;
  engine::CanvasGroup* faderGroup = nullptr;
};

TEST_F(BattleScreenTest, AFadedInBattleIsSteeredByTheJoystickAndEndsOnTheEndScreenAfterATimeout) {
  const Vector2 thumb(540.0f, 480.0f);

  // The preparation runs under the covered screen, which then uncovers.
  EXPECT_FLOAT_EQ(FadeIntoBattle(), 1.0f);
  EXPECT_EQ(CountEvents(GameEventType::PrepareForBattle), 1);
  EXPECT_FLOAT_EQ(faderGroup->alpha(), 0.0f);
  EXPECT_TRUE(Config::playerMovementAllowed);
  EXPECT_FALSE(controller->tapBlocker->activeSelf());
  EXPECT_FALSE(Config::isBattleActive()) << "the clock waits for the first press";

  // The joystick is the top-most target under the thumb; pressing starts the clock.
  EXPECT_EQ(EventSystem::TopTargetAt(thumb), controller->floatingJoystick->gameObject()->GetComponent<engine::Graphic>());
  EventSystem::Press(thumb);
  Tick();
  EXPECT_TRUE(Config::isPointerDown());
  EXPECT_TRUE(Config::isBattleActive());

  // Pushing the stick up runs the player away from the camera.
  const Vector3 start = player->transform()->position();
  // Drags from (540, 480) to (540, 680). The finger stays down through the checks below, which
  // keeps the stick deflected while the time runs.
  EventSystem::Drag(thumb + Vector2(0.0f, 200.0f));
  TickSeconds(0.5);
  ASSERT_NE(player->floatingJoystick, nullptr);
  EXPECT_GT(player->floatingJoystick->Vertical(), 0.9f);
  EXPECT_EQ(player->state(), Orvik::Character::State::Run);
  const Vector3 moved = player->transform()->position() - start;
  EXPECT_GT(moved.z, 1.0f) << "the player did not run forwards";
  // Allows some sideways drift: a run of 4 units forwards may stray by less than 2.
  EXPECT_LT(std::abs(moved.x), 0.5f * moved.z);

  // The time-out freezes the player under the tap blocker for the post-battle pause.
  Orvik::EventManager::Instance->SendEvent(GameEventType::BattleTimeout);
  // No tick lies between the event and these checks, so the freeze and the blocker have to take
  // effect within SendEvent itself.
  EXPECT_EQ(player->rigidBody->constraints(), engine::RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(Config::playerMovementAllowed);
  ASSERT_TRUE(controller->tapBlocker->activeSelf());
  EXPECT_EQ(EventSystem::TopTargetAt(thumb), controller->tapBlocker->GetComponent<engine::Graphic>());
  EventSystem::Release();
  // A tap in mid-screen during the pause must not bring the end screen forward or free the player;
  // the checks after the wait would show either.
  EventSystem::Tap(Vector2(540.0f, 960.0f));
  const Vector3 frozen = player->transform()->position();
  // Stops 0.1 s short of the pause, and the next wait of 0.2 s crosses its end. With a pause of 3
  // s the checks fall at about 2.9 s and 3.1 s, which pins the switch from both sides.
  TickSeconds(postBattleTime() - 0.1);
  EXPECT_TRUE(controller->tapBlocker->activeSelf());
  EXPECT_FALSE(controller->IsPopUpActive(PopUpType::End));
  EXPECT_LT(engine::Distance(player->transform()->position(), frozen), 0.01f) << "a frozen player moved";

  // Then the final states, and the end screen on top of everything.
  TickSeconds(0.2);
  EXPECT_FALSE(controller->tapBlocker->activeSelf());
  ASSERT_TRUE(controller->IsPopUpActive(PopUpType::End));
  EXPECT_EQ(player->state(), Orvik::Character::State::Survive);
  for (const auto& opponent : Orvik::CharacterManager::Instance->opponents) {
    EXPECT_EQ(opponent->state(), Orvik::Character::State::Survive);
  }
  EXPECT_EQ(CountEvents(GameEventType::HideBattleObjects), 1);
  // The same point that was tapped during the pause now has to hit the end screen's own graphic,
  // found by its object name.
  const engine::Graphic* top = EventSystem::TopTargetAt(Vector2(540.0f, 960.0f));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->gameObject()->name(), "Backdrop");
}

// Holds the stick to the right and moves the player by hand to four distances, rather than running
// there, so each zone is checked at a known spot after a single tick.
TEST_F(BattleScreenTest, TheBattleAreaEdgeShowsTheRingThenTheWarningAndStopsAnOutwardRun) {
  FadeIntoBattle();
  const Vector2 thumb(540.0f, 480.0f);
  EventSystem::Press(thumb);
  Tick();
  // Full right on the stick: straight out along +x, away from the centre.
  EventSystem::Drag(thumb + Vector2(200.0f, 0.0f));
  // The stick's value and the player's speed are read after this tick, once the drag has been
  // processed.
  Tick();
  ASSERT_GT(player->floatingJoystick->Horizontal(), 0.9f);
  // Serves as the yardstick for the cases: inside the limit the outward velocity should match it,
  // past the limit it should drop to zero.
  const float speed = player->speed;
  ASSERT_GT(speed, 0.0f);

  // One placement along +x with the expected state of the ring object, the warning, the boundary's
  // line and the velocity along x. At 41.5, past 40 but short of 43, the ring shows alone.
  struct Case {
    float distance;
    bool ring, warning, guide;
    float outwardSpeed;
  };
  // The default boundary: ring from 40, warning from 43, no way out from 46.
  for (const Case& c : {Case{30.0f, false, false, false, speed}, Case{41.5f, true, false, false, speed},
                        Case{44.0f, true, true, true, speed}, Case{47.0f, true, true, true, 0.0f}}) {
    SCOPED_TRACE(c.distance);
    player->transform()->position(Vector3(c.distance, player->worldCenter.y, 0.0f));
    // Hands the new position to the physics before the tick, so that the step does not start from
    // where the body stood before.
    engine::Physics::SyncTransforms();
    Tick();
    EXPECT_EQ(player->battleBoundary->gameObject()->activeSelf(), c.ring);
    // The warning and the line are compared only while the ring shows; at 30 the hidden ring
    // settles the case.
    if (c.ring) {
      EXPECT_EQ(player->distantWarning->activeSelf(), c.warning);
      EXPECT_EQ(player->battleBoundary->legendLine->enabled(), c.guide);
    }
    // Within 5 percent of the full speed: at a speed of 10, the case at 47 accepts from -0.5 to
    // 0.5.
    EXPECT_NEAR(player->velocity.x, c.outwardSpeed, 0.05f * speed);
  }
}

// Uses ASSERT where the pointer is dereferenced next and EXPECT elsewhere, so one run reports as
// many missing references as it can without crashing.
TEST_F(BattleScreenTest, TheSceneWiresEveryPieceTheScreenDrives) {
  EXPECT_NE(controller->upgradeBoard, nullptr);
  EXPECT_NE(controller->menu, nullptr);
  EXPECT_NE(controller->goldTxt, nullptr);
  EXPECT_NE(controller->battleHeader, nullptr);
  EXPECT_NE(controller->gameLevelTxt, nullptr);
  EXPECT_NE(controller->tapBlocker, nullptr);
  EXPECT_NE(controller->floatingJoystickBg, nullptr);
  EXPECT_NE(controller->GetPopUp(PopUpType::End), nullptr);

  Orvik::CharacterManager& manager = *Orvik::CharacterManager::Instance;
  EXPECT_GE(manager.rankBoxes.size(), 2u);
  for (const Orvik::RankBox* box : manager.rankBoxes) {
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->rankTxt, nullptr);
    EXPECT_NE(box->percentTxt, nullptr);
    EXPECT_NE(box->eliminationIcon, nullptr);
    EXPECT_EQ(box->stateColors.size(), 2u);
  }
  ASSERT_NE(manager.battleTimer, nullptr);
  EXPECT_NE(manager.battleTimer->countdownTxt, nullptr);
  EXPECT_NE(manager.battleTimer->countdownAnim, nullptr);

  // The player's bar has all its parts and its 20 point labels; an opponent's
  // copy has the same bar without the labels.
  const Orvik::PowerBar* bar = manager.powerBarManager->playerPowerBar;
  ASSERT_NE(bar, nullptr);
  // The parts have different pointer types, and a braced list in a range-for needs a single one,
  // hence the casts to const void*.
  for (const void* part : {static_cast<const void*>(bar->body), static_cast<const void*>(bar->directionIndicator),
                           static_cast<const void*>(bar->crown), static_cast<const void*>(bar->levelTxt),
                           static_cast<const void*>(bar->levelShadowTxt), static_cast<const void*>(bar->awayLevelTxt),
                           static_cast<const void*>(bar->collectionsTxt), static_cast<const void*>(bar->awayArrow),
                           static_cast<const void*>(bar->pointLabelsContainer), static_cast<const void*>(bar->speedFlash),
                           static_cast<const void*>(bar->fill), static_cast<const void*>(bar->fillImage)}) {
    EXPECT_NE(part, nullptr);
  }
  // The bar sits in the battle display, which first shows when the menu
  // hides; the labels are made then.
  EXPECT_TRUE(bar->pointCollectLabelsPool.empty());
  Orvik::EventManager::Instance->SendEvent(GameEventType::HideGameMenu);
  Tick();
  EXPECT_EQ(bar->pointCollectLabelsPool.size(), static_cast<size_t>(Orvik::PowerBar::kPointLabelCount));
  for (const auto& label : bar->pointCollectLabelsPool) {
    ASSERT_TRUE(label);
    // A label must hang under the container to move and hide with the bar.
    EXPECT_EQ(label->gameObject()->transform()->parent(), bar->pointLabelsContainer->gameObject()->transform());
  }
  EXPECT_NE(manager.powerBarManager->powerBarPrefab, nullptr);
  // At least one colour for each rank box, so characters need not share one.
  EXPECT_GE(manager.powerBarManager->barColors.size(), manager.rankBoxes.size());

  EXPECT_NE(player->battleBoundary, nullptr);
  EXPECT_NE(player->battleBoundary->legendLine, nullptr);
  EXPECT_FALSE(player->battleBoundary->gameObject()->activeSelf()) << "the ring starts hidden";
  EXPECT_NE(player->floatingJoystick, nullptr);
}

}  // namespace
