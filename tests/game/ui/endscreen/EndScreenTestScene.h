/*
 * Builds the scene shared by the end screen and gold collector tests and records the earnings
 * events they wait for. StartEndScreen has to run first: it starts the game, connects the
 * recorder, makes the collector and then the pop-up that refers to it. The pop-up stays inactive
 * until OpenEndScreen, which leaves a test room to set up the outcome in between. Objects are
 * wired by hand through public fields, and several of those lists are read by index, so their
 * order matters.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Currency.h"
#include "game/core/EventManager.h"
#include "game/core/Finance.h"
#include "game/ui/BattlResultRank.h"
#include "game/ui/EarningCollector.h"
#include "game/ui/EarningCollectorItem.h"
#include "game/ui/popups/BattleEnd.h"
#include "tests/game/ProgressionTestScene.h"

namespace OrvikTest {

// The progression managers with an end screen and its gold collector: a
// BattleEnd pop-up (inactive) with headline, earning and failure labels,
// the two result sections, `kRows` ranking rows and a "NoThanksBtn"; a gold
// collector flying coins from (0, -300) to the gold label at (300, 880).
// Records the earnings-collection events.
class EndScreenTestScene : public ProgressionTestScene {
 public:
  // Two more than the three survivors used in the battle end tests, so rows for eliminated
  // opponents are covered as well.
  static constexpr int kRows = 5;
  static inline const engine::Color kWinColor{0.2f, 0.8f, 0.3f, 1.0f};
  static inline const engine::Color kFailColor{0.9f, 0.2f, 0.2f, 1.0f};
  static inline const engine::Vector3 kGoldLabelPos{300.0f, 880.0f, 0.0f};
  static inline const engine::Vector3 kCoinStartPos{0.0f, -300.0f, 0.0f};

  // The template is made once with the fixture and serves every game started in it. Each coin gets
  // its rectangle, image and item component from this function.
  EndScreenTestScene()
      : coinPrefab(std::make_shared<engine::Prefab>("Coin", [](engine::GameObject& root) {
          root.AddComponent<engine::RectTransform>()->sizeDelta(engine::Vector2(60.0f));
          root.AddComponent<engine::Image>();
          root.AddComponent<Orvik::EarningCollectorItem>();
        })) {}

  void StartEndScreen() {
    StartGame();
    earningEventRecorder = Orvik::EventManager::earningCollectionEvent.Connect(
        [this](Orvik::EarningCollectionEventType type) { earningEvents.push_back(type); });
    // The collector must exist before BuildEndScreen, which puts it in the pop-up's list of
    // collectors.
    collector = MakeCollector("GoldCollector");
    BuildEndScreen();
  }

  // The name is more than a label for the scene: the collector's warning about an empty collection
  // quotes it.
  Orvik::EarningCollector* MakeCollector(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* made = go->AddComponent<Orvik::EarningCollector>();
    made->currency = Orvik::Currency::Gold;
    made->sprites = {"coin"};
    // The collector gets a plain pointer, while the fixture's shared pointer keeps the template
    // alive.
    made->prefab = coinPrefab.get();
    engine::GameObject* goldLabel = engine::GameObject::Create(name + "Target");
    goldLabel->transform()->position(kGoldLabelPos);
    made->target = goldLabel->transform();
    return made;
  }

  // Activates the end screen as the controller does after the pause.
  void OpenEndScreen() { endScreen->gameObject()->SetActive(true); }

  // Calls the handler directly, without going through the button, so the button's interactable
  // state does not filter these taps and a repeated tap reaches the handler again.
  void TapNoThanks() { endScreen->ButtonHandler(noThanksBtn); }

  int CountEarningEvents(Orvik::EarningCollectionEventType type) const {
    int count = 0;
    for (auto sent : earningEvents) count += sent == type ? 1 : 0;
    return count;
  }

  // Creates a child object carrying only a text component and returns that component, ready to be
  // assigned to a label field.
  static engine::Text* Label(engine::Transform* parent, const std::string& name) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
  }

  std::shared_ptr<engine::Prefab> coinPrefab;
  Orvik::EarningCollector* collector = nullptr;
  Orvik::UI::BattleEnd* endScreen = nullptr;
  engine::Button* noThanksBtn = nullptr;
  std::vector<Orvik::BattlResultRank*> rows;
  std::vector<Orvik::EarningCollectionEventType> earningEvents;
  // Declared after earningEvents, so it is destroyed before the list its callback writes to.
  Orvik::EventConnection earningEventRecorder;

 private:
  void BuildEndScreen() {
    using engine::GameObject;
    GameObject* go = GameObject::Create("EndPopUp");
    endScreen = go->AddComponent<Orvik::UI::BattleEnd>();
    endScreen->type = Orvik::PopUpType::End;
    endScreen->earningCollectors = {collector};
    // Index 0 is the colour for winning or surviving and index 1 the one for failing.
    endScreen->resultColors = {kWinColor, kFailColor};
    GameObject* content = GameObject::Create("Content", go->transform());
    // 1100 differs from both heights the screen takes when opened, so a test can see that the
    // resize took place.
    content->AddComponent<engine::RectTransform>()->sizeDelta(engine::Vector2(900.0f, 1100.0f));
    // The content starts off on its own account, separately from the pop-up, so that a test can
    // check that opening the screen switches it on.
    content->SetActive(false);
    endScreen->content = content;
    endScreen->headerTxt = Label(content->transform(), "HeaderTxt");
    endScreen->earningTxt = Label(content->transform(), "EarningTxt");
    GameObject* start = GameObject::Create("EarningStart", content->transform());
    // Coins have to start from this point, which lets a test compare the collector's startPos with
    // the constant.
    start->transform()->position(kCoinStartPos);
    endScreen->earningCollectionStartPoint = start->transform();
    GameObject* button = GameObject::Create("NoThanksBtn", content->transform());
    button->AddComponent<engine::RectTransform>()->sizeDelta(engine::Vector2(300.0f, 120.0f));
    button->AddComponent<engine::Image>();
    noThanksBtn = button->AddComponent<engine::Button>();
    endScreen->noThanksBtn = noThanksBtn;

    GameObject* ranking = GameObject::Create("RankingSection", content->transform());
    GameObject* failure = GameObject::Create("FailSection", content->transform());
    // The order counts: index 0 is shown to survivors and index 1 after a failure.
    endScreen->resultSections = {ranking, failure};
    endScreen->failInfoTxt = Label(failure->transform(), "FailInfoTxt");
    GameObject* ranks = GameObject::Create("Ranks", ranking->transform());
    endScreen->ranksContainer = ranks;
    for (int i = 0; i < kRows; ++i) {
      GameObject* rowObject = GameObject::Create("Rank-" + std::to_string(i), ranks->transform());
      auto* row = rowObject->AddComponent<Orvik::BattlResultRank>();
      row->background = rowObject->AddComponent<engine::Image>();
      // In this list and the fonts below, index 0 is for a living character and index 1 for an
      // eliminated one.
      row->backgroundSprites = {"rowAlive", "rowOut"};
      row->fontAssets = {"Bold", "Regular"};
      row->textColors = {engine::Color::white, engine::Color::black};
      row->rankTxt = Label(rowObject->transform(), "RankTxt");
      row->nameTxt = Label(rowObject->transform(), "NameTxt");
      row->percentTxt = Label(rowObject->transform(), "PercentTxt");
      row->failIcon = GameObject::Create("FailIcon", rowObject->transform());
      row->failIcon->SetActive(false);
      // The screen and the fixture list the rows in the same order, so rows[i] is the row for
      // place i + 1.
      endScreen->resultRanks.push_back(row);
      rows.push_back(row);
    }
    // Switched off last, when everything is wired, so that OpenEndScreen is a real change from
    // inactive to active.
    go->SetActive(false);
  }
};

}  // namespace OrvikTest
