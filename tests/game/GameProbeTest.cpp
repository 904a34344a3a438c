/*
 * Loads the game's main scene and checks what GameProbe reports at each stage: before the warm-up
 * ends, once it is done, and after an event is sent through the probe. The steps build on one
 * another within a single scene, so their order matters.
 */
#include <gtest/gtest.h>

#include <optional>

#include "content/scene/MainScene.h"
#include "content/scene/SettingsAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/GameProbe.h"
#include "game/core/GameStatics.h"
#include "game/core/Gamification.h"

namespace {

using Orvik::GameEventType;
using Orvik::GameProbe;
using Role = Orvik::GameProbe::ButtonRole;

// What the tools read of the main scene, from its start to a battle's
// preparation.
TEST(GameProbe, FollowsTheMainSceneFromItsWarmUpToABattle) {
  Orvik::ResetGameStatics();
  // A fixed seed makes the random numbers the same in each run.
  engine::Random::InitState(5);
  Orvik::MainScene::Result created = Orvik::MainScene::Create(Orvik::SettingsAssets::ContentDir());
  ASSERT_TRUE(created.scene) << created.error;
  engine::Scene& scene = *created.scene;
  scene.Load();
  // Made before the first Tick, so that the event sent during the warm-up falls within what it
  // counts.
  const GameProbe probe;
  EXPECT_FALSE(probe.warmUpDone());
  EXPECT_FALSE(GameProbe::BattleRunning());

  // At most 600 frames, ten seconds of game time, so a warm-up that never ends fails the test
  // instead of hanging it.
  for (int i = 0; i < 600 && !probe.warmUpDone(); ++i) scene.Tick(1.0 / 60.0);
  ASSERT_TRUE(probe.warmUpDone());
  EXPECT_EQ(probe.Sent(GameEventType::DeactivateTapBlocker), 1);

  const struct {
    Role role;
    const char* name;
  } buttons[] = {{Role::StartBattle, "BattleBtn"}, {Role::PurchaseCard, "CardPurchaseBtn"}, {Role::NoThanks, "NoThanksBtn"}};
  for (const auto& button : buttons) {
    const engine::Button* found = GameProbe::FindButton(scene, button.role);
    ASSERT_NE(found, nullptr) << button.name;
    EXPECT_EQ(found->gameObject()->name(), button.name);
  }
  EXPECT_EQ(GameProbe::CardPrice(), Orvik::Gamification::purchaseUpgradeGold);

  const std::optional<GameProbe::PlayerState> player = GameProbe::Player();
  ASSERT_TRUE(player.has_value());
  EXPECT_TRUE(player->alive);
  EXPECT_FALSE(player->battleOver);

  GameProbe::Send(GameEventType::PrepareForBattle);
  EXPECT_EQ(probe.Sent(GameEventType::PrepareForBattle), 1) << "sent on the game's own channel";
  // The scene goes before the static state is reset, and the reference to it is invalid from here
  // on.
  created.scene.reset();
  Orvik::ResetGameStatics();
}

}  // namespace
