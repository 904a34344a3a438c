#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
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

namespace {

using engine::EventSystem;
using engine::Vector2;
using Orvik::Character;
using Orvik::GameEventType;
using Orvik::PopUpType;

// The save file's gold and battle count.
struct Saved {
  int gold = -1;
  int battleCount = -1;
  bool operator==(const Saved&) const = default;
};

// The game's own scene played from the menu through battles and their end
// screens back to the menu, every control reached by a tap at its canvas
// point.
class EndScreenFlowTest : public OrvikTest::GameTestScene {
 protected:
  void SetUp() override {
    engine::Random::InitState(21);
    ASSERT_TRUE(LoadMainScene());
    Tick();
    manager = Orvik::CharacterManager::Instance;
    ASSERT_NE(manager, nullptr);
    player = manager->player;
    controller = manager->powerBarManager->uiController;
    ASSERT_NE(controller, nullptr);
    endScreen = dynamic_cast<Orvik::UI::BattleEnd*>(controller->GetPopUp(PopUpType::End));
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

  static Vector2 CenterOf(const engine::GameObject* go) {
    return go->GetComponent<engine::Graphic>()->canvasRect().center();
  }

  // Taps the object's centre; fails unless the tap reaches it first.
  void TapOn(const engine::GameObject* go) {
    const engine::Graphic* top = EventSystem::TopTargetAt(CenterOf(go));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject(), go) << "the tap lands on " << top->gameObject()->name();
    EventSystem::Tap(CenterOf(go));
    Tick();
  }

  // From the menu into a battle: the battle button where the board has one,
  // else the fade the board starts. Then the first press starts the clock.
  void StartBattle() {
    if (engine::GameObject* battleBtn = CanvasObject("BattleBtn")) {
      TapOn(battleBtn);
    } else {
      controller->fader->FadeWithEvents(GameEventType::PrepareForBattle, GameEventType::None);
    }
    ASSERT_TRUE(TickUntil([&] { return Orvik::Config::fadeActionCompleted && !controller->fader->gameObject()->activeSelf(); }));
    const Vector2 thumb(540.0f, 480.0f);
    EventSystem::Press(thumb);
    Tick();
    EventSystem::Release();
    Tick();
    ASSERT_TRUE(Orvik::Config::isBattleActive());
  }

  int totalPoints() const { return player->rank.totalPoints; }

  // The three ways out of a battle, given rank records a sorted ranking
  // would hold.
  void WinOnTime() {
    player->battleCollectedPoint(totalPoints() * 3 / 5);
    ASSERT_TRUE(player->rank.isWinner);
    Orvik::EventManager::Instance->SendEvent(GameEventType::BattleTimeout);
  }
  void SurviveOnTime() {
    Orvik::Opponent* leader = manager->opponents.front().get();
    leader->battleCollectedPoint(totalPoints() * 3 / 5);
    leader->rank.value = 1;
    player->rank.value = 2;
    Orvik::EventManager::Instance->SendEvent(GameEventType::BattleTimeout);
  }
  // Eliminated with no points while every opponent has some: the last place.
  int FailLast() {
    for (const auto& opponent : manager->opponents) opponent->battleCollectedPoint(1);
    const int last = static_cast<int>(manager->opponents.size()) + 1;
    player->rank.value = last;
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
    ASSERT_TRUE(TickUntil([&] { return controller->IsPopUpActive(PopUpType::End); }, 600));
    EXPECT_FALSE(controller->tapBlocker->activeSelf());
  }

  // Taps "NoThanksBtn" once it unlocks, follows the coins and the save file,
  // and returns the distinct save states seen until the menu is back.
  std::vector<Saved> CollectAndReturnToMenu() {
    engine::GameObject* noThanks = endScreen->noThanksBtn->gameObject();
    EXPECT_FALSE(endScreen->noThanksBtn->interactable());
    TickSeconds(Orvik::UI::BattleEnd::noThanksDelay);
    EXPECT_TRUE(endScreen->noThanksBtn->interactable());
    // A first-time player's hand points at the button until it is tapped.
    const engine::GameObject* hand = Orvik::TutorialManager::Instance->thumb;
    EXPECT_TRUE(hand->activeInHierarchy());
    const engine::Transform* placement = noThanks->transform()->Find("TutorialPlacement");
    EXPECT_NE(placement, nullptr);
    if (placement != nullptr) {
      EXPECT_EQ(hand->transform()->position(), placement->position());
    }
    std::vector<Saved> saves = {ReadSave()};
    TapOn(noThanks);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(controller->tapBlocker->activeSelf()) << "the coins fly under the tap blocker";
    EXPECT_EQ(EventSystem::TopTargetAt(CenterOf(noThanks)), controller->tapBlocker->GetComponent<engine::Graphic>());
    const bool back = TickUntil(
        [&] {
          const Saved now = ReadSave();
          if (!(now == saves.back())) saves.push_back(now);
          return !controller->IsPopUpActive(PopUpType::End) && !controller->fader->gameObject()->activeSelf();
        },
        900);
    EXPECT_TRUE(back) << "the battle never faded back to the menu";
    EXPECT_FALSE(controller->tapBlocker->activeSelf());
    EXPECT_TRUE(controller->menu->activeSelf());
    return saves;
  }

  // The game events of the screen flow, in the order sent.
  std::vector<GameEventType> FlowEvents() const {
    static const GameEventType kFlow[] = {
        GameEventType::PrepareForBattle,  GameEventType::HideGameMenu,        GameEventType::BattleComplete,
        GameEventType::BattleTimeout,     GameEventType::ActivateTapBlocker,  GameEventType::DeactivateTapBlocker,
        GameEventType::ShowGameMenu,      GameEventType::HideBattleObjects,   GameEventType::CleanUpBattle,
    };
    std::vector<GameEventType> flow;
    for (GameEventType sent : gameEvents) {
      if (std::find(std::begin(kFlow), std::end(kFlow), sent) != std::end(kFlow)) flow.push_back(sent);
    }
    return flow;
  }

  Orvik::CharacterManager* manager = nullptr;
  Orvik::Player* player = nullptr;
  Orvik::UIController* controller = nullptr;
  Orvik::UI::BattleEnd* endScreen = nullptr;
};

TEST_F(EndScreenFlowTest, ThreeBattlesEndInAWinASurvivalAndAFailureAndPayTheirGoldCoinByCoin) {
  struct Case {
    const char* name;
    int earning;
    const char* headline;
  };
  const Case cases[] = {{"win", 120, "YOU WIN"}, {"survival", 80, "YOU SURVIVED"}, {"failure", 40, "YOU FAILED"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int goldBefore = Orvik::Finance::GetValue(Orvik::Currency::Gold);
    const Saved savedBefore = ReadSave();
    gameEvents.clear();
    StartBattle();
    int failPlace = 0;
    if (c.earning == 120) {
      WinOnTime();
    } else if (c.earning == 80) {
      SurviveOnTime();
    } else {
      failPlace = FailLast();
    }
    WaitForEndScreen();

    EXPECT_EQ(endScreen->headerTxt->text(), c.headline);
    EXPECT_EQ(endScreen->headerTxt->color(), endScreen->resultColors[failPlace > 0 ? 1 : 0]);
    EXPECT_EQ(endScreen->earningTxt->text(), std::to_string(c.earning));
    EXPECT_EQ(endScreen->resultSections[0]->activeInHierarchy(), failPlace == 0);
    EXPECT_EQ(endScreen->resultSections[1]->activeInHierarchy(), failPlace > 0);
    if (failPlace > 0) {
      EXPECT_EQ(endScreen->failInfoTxt->text(), "Your rank was " + std::to_string(failPlace) +
                                                    Orvik::Extensions::Suffix(failPlace) +
                                                    "\nTry again & beat everyone!");
    } else {
      // One row is the player's, with its place.
      const auto& rows = endScreen->resultRanks;
      const auto own = std::find_if(rows.begin(), rows.end(),
                                    [](const Orvik::BattlResultRank* row) { return row->nameTxt->text() == "YOU"; });
      ASSERT_NE(own, rows.end());
      EXPECT_EQ((*own)->rankTxt->text(), Orvik::BattlResultRank::RankText(player->rank.value));
      EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                              [](const Orvik::BattlResultRank* row) { return row->nameTxt->text() == "YOU"; }),
                1);
    }

    const std::vector<Saved> saves = CollectAndReturnToMenu();
    EXPECT_EQ(Orvik::Finance::GetValue(Orvik::Currency::Gold), goldBefore + c.earning);
    // Written twice: the booked result, then the last coin's gold.
    const std::vector<Saved> expected = {savedBefore, {savedBefore.gold, savedBefore.battleCount + 1},
                                         {savedBefore.gold + c.earning, savedBefore.battleCount + 1}};
    EXPECT_EQ(saves, expected);
    const GameEventType end = failPlace > 0 ? GameEventType::BattleComplete : GameEventType::BattleTimeout;
    // The preparation, the post-battle pause and the coins each cover the screen.
    const std::vector<GameEventType> flow = {
        GameEventType::PrepareForBattle,   GameEventType::ActivateTapBlocker,   GameEventType::HideGameMenu,
        GameEventType::DeactivateTapBlocker, end,
        GameEventType::ActivateTapBlocker, GameEventType::ShowGameMenu,         GameEventType::DeactivateTapBlocker,
        GameEventType::HideBattleObjects,  GameEventType::ActivateTapBlocker,   GameEventType::DeactivateTapBlocker,
        GameEventType::CleanUpBattle,
    };
    EXPECT_EQ(FlowEvents(), flow);
  }
}

TEST_F(EndScreenFlowTest, TheSceneWiresTheEndScreenItsCoinsAndTheTutorialHand) {
  ASSERT_EQ(endScreen->earningCollectors.size(), 1u);
  const Orvik::EarningCollector* coins = endScreen->earningCollectors[0];
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->target.get(), controller->goldTxt->transform()) << "the coins fly to the gold label";
  EXPECT_NE(coins->prefab, nullptr);
  EXPECT_EQ(coins->currency, Orvik::Currency::Gold);
  EXPECT_EQ(endScreen->resultColors.size(), 2u);
  EXPECT_EQ(endScreen->resultSections.size(), 2u);
  EXPECT_GE(endScreen->resultRanks.size(), manager->rankBoxes.size()) << "a row for every character";
  EXPECT_EQ(endScreen->noThanksBtn->gameObject()->name(), "NoThanksBtn");

  const Orvik::TutorialManager* tutorial = Orvik::TutorialManager::Instance;
  ASSERT_NE(tutorial, nullptr);
  ASSERT_NE(tutorial->thumb, nullptr);
  EXPECT_FALSE(tutorial->thumb->activeSelf());
  EXPECT_NE(tutorial->thumbContainer, nullptr);
  ASSERT_EQ(tutorial->types.size(), 3u);
  for (const Orvik::TutorialStep& step : tutorial->types) {
    if (!step.placement) continue;  // a control the menu does not have yet
    const std::string button = step.placement->parent()->gameObject()->name();
    switch (step.type) {
      case Orvik::TutorialType::TapBattleButton: EXPECT_EQ(button, "BattleBtn"); break;
      case Orvik::TutorialType::TapBattleEarning: EXPECT_EQ(button, "NoThanksBtn"); break;
      case Orvik::TutorialType::PurchaseCard: EXPECT_EQ(button, "CardPurchaseBtn"); break;
      default: ADD_FAILURE() << "a step of no type";
    }
  }
  // The hand never takes a tap from the control it points at.
  for (const engine::Graphic* graphic : tutorial->thumb->GetComponentsInChildren<engine::Graphic>(true)) {
    EXPECT_FALSE(graphic->raycastTarget) << graphic->gameObject()->name();
  }
}

}  // namespace
