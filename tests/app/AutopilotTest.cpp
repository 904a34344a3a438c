/*
 * Plays a real battle through the autopilot's thumb and checks what the joystick, the Config flags
 * and the player make of it. The fixture loads the main scene and fades into a battle; Play then
 * alternates Act, which queues touches, with Tick, which runs a frame of the game. The tests cover
 * the press that starts the battle, the lift when it ends, and that the autopilot leaves the
 * game's random numbers alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/autopilot/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/Config.h"
#include "game/core/EventManager.h"
#include "game/core/Gamification.h"
#include "game/ui/Fader.h"
#include "game/ui/PowerBarManager.h"
#include "game/ui/UIController.h"
#include "tests/game/GameTestScene.h"

namespace {

using Orvik::Config;
using Orvik::GameEventType;
using OrvikAutopilot::Autopilot;

// The game's scene from the default content with a battle faded in, and an
// autopilot that acts before each frame.
class AutopilotTest : public OrvikTest::GameTestScene {
 protected:
  void SetUp() override {
    // Seeded before the scene loads, so that draws made while it is built repeat from run to run
    // as well.
    engine::Random::InitState(8);
    ASSERT_TRUE(LoadMainScene());
    Tick();
    ASSERT_NE(Orvik::CharacterManager::Instance, nullptr);
    player = Orvik::CharacterManager::Instance->player;
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->floatingJoystick, nullptr);
    controller = Orvik::CharacterManager::Instance->powerBarManager->uiController;
    ASSERT_NE(controller, nullptr);
    TickSeconds(2.1);
    controller->fader->FadeWithEvents(GameEventType::PrepareForBattle, GameEventType::None);
    // Waits for the fader's object to go inactive as well as for the event, so a test starts with
    // the fade over.
    ASSERT_TRUE(TickUntil([&] {
      return CountEvents(GameEventType::PrepareForBattle) > 0 && !controller->fader->gameObject()->activeSelf();
    }));
  }

  void Play(Autopilot& autopilot, double seconds) {
    // Adding 0.5 rounds to the nearest frame. At 1/60 s a frame, 0.1 s is 6 frames, even when the
    // division lands just under 6 and a plain cast would give 5.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      autopilot.Act();
      Tick();
    }
  }

  // Compares the generator's whole state, so a draw shows up even if its number was thrown away.
  static bool SameRandomState(const engine::Random::State& a, const engine::Random::State& b) {
    return std::memcmp(a.s, b.s, sizeof a.s) == 0;
  }

  Orvik::Player* player = nullptr;
  Orvik::UIController* controller = nullptr;
};

TEST_F(AutopilotTest, ItsThumbStartsTheBattleClockAndRunsThePlayerToFood) {
  Autopilot autopilot(1.0f, 3);
  // Checked before the first press, so that the true value further down can be put down to the
  // thumb.
  EXPECT_FALSE(Config::isBattleActive());
  const engine::Vector3 start = player->transform()->position();

  Play(autopilot, 0.1);
  EXPECT_TRUE(autopilot.thumbDown());
  EXPECT_TRUE(player->floatingJoystick->isPressed()) << "the press reached the joystick";
  EXPECT_TRUE(Config::isPointerDown());
  EXPECT_TRUE(Config::isBattleActive()) << "the first press starts the battle clock";

  Play(autopilot, 12.0);
  EXPECT_GT(engine::Distance(player->transform()->position(), start), 1.0f);
  EXPECT_GT(player->rank.collectedPoints(), 0) << "in twelve seconds a skilled thumb eats something";
}

TEST_F(AutopilotTest, LookingAndTouchingDrawNothingFromTheGamesRandomStream) {
  Autopilot autopilot(0.0f, 3);  // the noisiest aim draws the most
  Play(autopilot, 0.5);
  const engine::Random::State before = engine::Random::state();
  // Act runs without Tick here, because a frame of the game may draw from the same stream and
  // would hide whose draw it was. The touches therefore stay queued, which the last check relies
  // on.
  for (int i = 0; i < 200; ++i) autopilot.Act();
  EXPECT_TRUE(SameRandomState(before, engine::Random::state()));
  EXPECT_GT(engine::EventSystem::queuedEventCount(), 0u) << "it did touch the screen";
}

TEST_F(AutopilotTest, TheThumbLiftsWhenTheBattleEndsAndWaitsWhileTheScreenIsCovered) {
  Autopilot autopilot(0.6f, 3);
  Play(autopilot, 1.0);
  // The thumb has to be down first, or the checks after the timeout would pass without any lift.
  ASSERT_TRUE(player->floatingJoystick->isPressed());

  // The level end raises the tap blocker over the joystick.
  Orvik::EventManager::Instance->SendEvent(GameEventType::BattleTimeout);
  Play(autopilot, 0.2);
  EXPECT_FALSE(autopilot.thumbDown());
  EXPECT_FALSE(player->floatingJoystick->isPressed());
  EXPECT_FALSE(Config::isPointerDown());

  // Through the pause and the end screen it keeps its thumb off.
  Play(autopilot, 3.0);
  EXPECT_TRUE(controller->IsPopUpActive(Orvik::PopUpType::End));
  EXPECT_FALSE(player->floatingJoystick->isPressed());
}

}  // namespace
