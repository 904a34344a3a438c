#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/world/Island.h"
#include "game/ui/BattleTimer.h"
#include "game/ui/RankBox.h"
#include "tests/game/battle/characters/CharacterTestScene.h"

namespace OrvikTest {

// The character scene with what the ranking and the battle's end drive: the
// countdown and one rank box per character (five), each box laid out in its
// own slot j at SlotPosition(j) with SlotSize(j) when the scene is built.
//
//   StartRunningBattle();  // set up, and the battle clock running
class BattleTestScene : public CharacterTestScene {
 public:
  static constexpr int kBoxCount = 5;
  inline static const engine::Color kInPlay{1.0f, 1.0f, 1.0f, 1.0f};
  inline static const engine::Color kEliminated{0.5f, 0.5f, 0.5f, 1.0f};

  static engine::Vector2 SlotPosition(int slot) { return {-400.0f, 800.0f - 100.0f * static_cast<float>(slot)}; }
  // Each slot a little different, so a box's size tells its slot.
  static engine::Vector2 SlotSize(int slot) {
    return {300.0f + 10.0f * static_cast<float>(slot), 80.0f + static_cast<float>(slot)};
  }

  // Loads, warms and sets up a battle on a ring of islands, then starts the
  // battle clock.
  void StartRunningBattle() {
    LoadBattle([&] {
      islands = AddRing(table.opponentCount + 2);
      AddBattleUi();
    });
    Warm();
    manager->PrepareForBattle();
    StartClock();
  }

  // The countdown and the rank boxes, wired into the character manager.
  void AddBattleUi() {
    engine::GameObject* timerObject = engine::GameObject::Create("BattleTimer");
    timer = timerObject->AddComponent<Orvik::BattleTimer>();
    timerObject->SetActive(false);
    manager->battleTimer = timer;
    boxes.clear();
    for (int slot = 0; slot < kBoxCount; ++slot) {
      engine::GameObject* box = engine::GameObject::Create("RankBox" + std::to_string(slot));
      auto* rect = box->AddComponent<engine::RectTransform>();
      rect->anchoredPosition(SlotPosition(slot));
      rect->sizeDelta(SlotSize(slot));
      box->AddComponent<engine::Image>();
      auto* rankBox = box->AddComponent<Orvik::RankBox>();
      rankBox->stateColors = {kInPlay, kEliminated};
      boxes.push_back(rankBox);
    }
    manager->rankBoxes = boxes;
  }

  // The battle clock runs (Config::isBattleActive) from now.
  void StartClock() { gamification->battleStartTime = std::max(engine::Time::time(), 0.001f); }

  // Sends a game event the way the game does.
  static void Send(Orvik::GameEventType type) { Orvik::EventManager::Instance->SendEvent(type); }

  // The island has been eaten bare: no food, and low on population.
  static void Exhaust(Orvik::Island& island) {
    island.totalPoints = 10;
    island.PointCollectionHandler(10);
  }

  void ExhaustAll() {
    for (Orvik::Island* island : islands) Exhaust(*island);
  }

  // An animal far from every character's trigger volume, on `island`.
  Orvik::Collectible* AddFood(Orvik::Island& island) {
    return AddAnimal(island.transform()->position() + engine::Vector3(6.0f, 0.0f, -6.0f), Orvik::Collectible::Type::Duck,
                     &island);
  }

  Orvik::BattleTimer* timer = nullptr;
  std::vector<Orvik::RankBox*> boxes;
};

}  // namespace OrvikTest
