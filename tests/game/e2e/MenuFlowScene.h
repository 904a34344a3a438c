#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/Config.h"
#include "game/core/Currency.h"
#include "game/core/EventManager.h"
#include "game/core/Finance.h"
#include "game/core/GameData.h"
#include "game/core/GameDataCodec.h"
#include "game/core/Gamification.h"
#include "game/services/Extensions.h"
#include "game/ui/BattlResultRank.h"
#include "game/ui/EarningCollector.h"
#include "game/ui/Fader.h"
#include "game/ui/PopUpType.h"
#include "game/ui/PowerBarManager.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UIController.h"
#include "game/ui/popups/BattleEnd.h"
#include "tests/game/GameTestScene.h"

namespace OrvikTest {

// The save file's gold and battle count.
struct Saved {
  int gold = -1;
  int battleCount = -1;
  bool operator==(const Saved&) const = default;
};

// The game's own scene played from the menu through battles and their end
// screens back to the menu, every control reached by a tap at its canvas
// point. Outcomes are forced through the rank records and the battle's own
// end events; everything after them runs as in play.
class MenuFlowScene : public GameTestScene {
 protected:
  void SetUp() override {
    engine::Random::InitState(21);
    // Players who finished the tutorial earlier keep the battle button free.
    if (!isFirstTimePlayer) engine::Platform::preferences().SetInt(Orvik::Config::ppTutorialComplete, 1);
    ASSERT_TRUE(LoadMainScene());
    Tick();
    manager = Orvik::CharacterManager::Instance;
    ASSERT_NE(manager, nullptr);
    player = manager->player;
    controller = manager->powerBarManager->uiController;
    ASSERT_NE(controller, nullptr);
    endScreen = dynamic_cast<Orvik::UI::BattleEnd*>(controller->GetPopUp(Orvik::PopUpType::End));
    ASSERT_NE(endScreen, nullptr);
    // The warm-up and the joystick's widening.
    TickSeconds(2.1);
  }

  static engine::Transform* Find(engine::Transform* root, const std::string& name) {
    for (engine::Transform* child : root->children()) {
      if (child->gameObject()->name() == name) return child;
      if (engine::Transform* found = Find(child, name)) return found;
    }
    return nullptr;
  }

  engine::GameObject* CanvasObject(const std::string& name) const {
    engine::Transform* found = Find(controller->transform(), name);
    return found != nullptr ? found->gameObject() : nullptr;
  }

  static engine::Vector2 CenterOf(const engine::GameObject* go) {
    return go->GetComponent<engine::Graphic>()->canvasRect().center();
  }

  // Taps the object's centre; fails unless the tap reaches it first.
  void TapOn(const engine::GameObject* go) {
    const engine::Graphic* top = engine::EventSystem::TopTargetAt(CenterOf(go));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject(), go) << "the tap lands on " << top->gameObject()->name();
    engine::EventSystem::Tap(CenterOf(go));
    Tick();
  }

  // From the menu into a battle by the battle button; the first press on the
  // joystick then starts the clock.
  void StartBattle() {
    engine::GameObject* battleBtn = CanvasObject("BattleBtn");
    ASSERT_NE(battleBtn, nullptr);
    TapOn(battleBtn);
    ASSERT_TRUE(controller->fader->gameObject()->activeSelf()) << "the battle button started no fade";
    ASSERT_TRUE(TickUntil([&] { return Orvik::Config::fadeActionCompleted && !controller->fader->gameObject()->activeSelf(); }));
    const engine::Vector2 thumb(540.0f, 480.0f);
    engine::EventSystem::Press(thumb);
    Tick();
    engine::EventSystem::Release();
    Tick();
    ASSERT_TRUE(Orvik::Config::isBattleActive());
  }

  int totalPoints() const { return player->rank.totalPoints; }

  // The three ways out of a battle. Points are booked as eating would book
  // them; the ranking is then refreshed at once, as an elimination does,
  // instead of waiting for its timed refresh.
  void WinOnTime() {
    player->battleCollectedPoint(totalPoints() * 3 / 5);
    manager->CheckRanks(true, false);
    ASSERT_TRUE(player->rank.isWinner);
    ASSERT_EQ(player->rank.value, 1);
    Orvik::EventManager::Instance->SendEvent(Orvik::GameEventType::BattleTimeout);
  }
  // Another character holds the majority: the player is second.
  void SurviveOnTime() {
    manager->opponents.front()->battleCollectedPoint(totalPoints() * 3 / 5);
    manager->CheckRanks(true, false);
    ASSERT_EQ(player->rank.value, 2);
    Orvik::EventManager::Instance->SendEvent(Orvik::GameEventType::BattleTimeout);
  }
  // Eliminated with no points while every opponent has some: the last place.
  int FailLast() {
    for (const auto& opponent : manager->opponents) opponent->battleCollectedPoint(1);
    manager->CheckRanks(true, false);
    const int last = static_cast<int>(manager->opponents.size()) + 1;
    EXPECT_EQ(player->rank.value, last);
    player->DidGetEliminated();
    return last;
  }

  static Saved ReadSave() {
    std::ifstream in(Orvik::GameData::Agent::savePath(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Orvik::GameDataCodec::DecodeResult result = Orvik::GameDataCodec::Decode(bytes);
    if (!result.data || !result.data->accounts) return {};
    const auto gold = result.data->accounts->find(Orvik::Currency::Gold);
    return {gold != result.data->accounts->end() ? gold->second : 0, result.data->battleCount};
  }

  // After the post-battle pause, the end screen shows; taps go nowhere
  // meanwhile.
  void WaitForEndScreen() {
    ASSERT_TRUE(controller->tapBlocker->activeSelf()) << "the pause runs under the tap blocker";
    ASSERT_TRUE(TickUntil([&] { return controller->IsPopUpActive(Orvik::PopUpType::End); }, 600));
    EXPECT_FALSE(controller->tapBlocker->activeSelf());
  }

  // Taps "NoThanksBtn" once it unlocks, follows the coins and the save file,
  // and returns the distinct save states seen until the menu is back.
  // `beforeTap` runs once the button has unlocked.
  std::vector<Saved> CollectAndReturnToMenu(const std::function<void()>& beforeTap = [] {}) {
    engine::GameObject* noThanks = endScreen->noThanksBtn->gameObject();
    EXPECT_FALSE(endScreen->noThanksBtn->interactable());
    TickSeconds(Orvik::UI::BattleEnd::noThanksDelay);
    EXPECT_TRUE(endScreen->noThanksBtn->interactable());
    beforeTap();
    std::vector<Saved> saves = {ReadSave()};
    TapOn(noThanks);
    EXPECT_TRUE(controller->tapBlocker->activeSelf()) << "the coins fly under the tap blocker";
    EXPECT_EQ(engine::EventSystem::TopTargetAt(CenterOf(noThanks)), controller->tapBlocker->GetComponent<engine::Graphic>());
    const bool back = TickUntil(
        [&] {
          const Saved now = ReadSave();
          if (!(now == saves.back())) saves.push_back(now);
          return !controller->IsPopUpActive(Orvik::PopUpType::End) && !controller->fader->gameObject()->activeSelf();
        },
        900);
    EXPECT_TRUE(back) << "the battle never faded back to the menu";
    EXPECT_FALSE(controller->tapBlocker->activeSelf());
    EXPECT_TRUE(controller->menu->activeSelf());
    return saves;
  }

  // The game events of the screen flow, in the order sent.
  std::vector<Orvik::GameEventType> FlowEvents() const {
    static const Orvik::GameEventType kFlow[] = {
        Orvik::GameEventType::PrepareForBattle,  Orvik::GameEventType::HideGameMenu,        Orvik::GameEventType::BattleComplete,
        Orvik::GameEventType::BattleTimeout,     Orvik::GameEventType::ActivateTapBlocker,  Orvik::GameEventType::DeactivateTapBlocker,
        Orvik::GameEventType::ShowGameMenu,      Orvik::GameEventType::HideBattleObjects,   Orvik::GameEventType::CleanUpBattle,
    };
    std::vector<Orvik::GameEventType> flow;
    for (Orvik::GameEventType sent : gameEvents) {
      if (std::find(std::begin(kFlow), std::end(kFlow), sent) != std::end(kFlow)) flow.push_back(sent);
    }
    return flow;
  }

  // Set in a derived fixture's constructor: no "TutorialComplete" stored.
  bool isFirstTimePlayer = false;
  Orvik::CharacterManager* manager = nullptr;
  Orvik::Player* player = nullptr;
  Orvik::UIController* controller = nullptr;
  Orvik::UI::BattleEnd* endScreen = nullptr;
};

}  // namespace OrvikTest
