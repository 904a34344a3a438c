#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternions.h"
#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/animation/StandardClips.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/CharacterSettings.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"
#include "game/services/SoundManager.h"
#include "game/ui/PointCollectLabel.h"
#include "game/ui/PowerBar.h"
#include "game/ui/PowerBarManager.h"
#include "game/ui/UIController.h"
#include "tests/game/GameTestScene.h"

namespace OrvikTest {

// The battle screen's bars over a bare battle: the event, sound and game
// managers (a character table with battle levels up to 12 and 10 points a
// level), the character manager with its player, a main camera, the canvas
// with the UI controller, and the power-bar manager with the player's bar,
// the opponents' bar template and the point-label template.
//
// The main camera is orthographic, at (0, 0, -10) looking along +z, 20 world
// units high: on the 1080 x 1920 canvas one world unit in x or y is 96
// canvas units (kUnit), and the screen spans x -5.625 .. 5.625 and
// y -10 .. 10 of the world. Characters stand in that x/y plane with their
// power-bar location one unit above their root.
class BarsTestScene : public GameTestScene {
 public:
  static constexpr float kUnit = 96.0f;
  static constexpr float kFillWidth = 180.0f;
  static constexpr float kFillHeight = 20.0f;
  static constexpr float kLabelClipLength = 0.6f;
  inline static const engine::Color kPlayerColor{0.1f, 0.6f, 1.0f, 1.0f};
  inline static const engine::Color kLabelColors[2] = {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.0f, 1.0f}};

  static engine::Color OpponentColor(int index) { return {0.1f * static_cast<float>(index), 0.2f, 0.3f, 1.0f}; }

  BarsTestScene() {
    table.maxBattleLevel = 12;
    table.targetPoints = std::vector<int>(11, 10);
    table.metas = {{"Pup"}, {"Dog"}};
    settings.characterSettings = {table, table};
    settings.OnEnable();
  }

  // Loads the scene; the first Tick runs the Start callbacks (the bars are
  // registered and the point labels made).
  void LoadBars() {
    LoadScene([this](engine::Scene&) {
      engine::GameObject::Create("EventManager")->AddComponent<Orvik::EventManager>();
      engine::GameObject::Create("SoundManager")->AddComponent<Orvik::SoundManager>();
      gamification = engine::GameObject::Create("Gamification")->AddComponent<Orvik::Gamification>();
      gamification->gameSettings = &settings;

      engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
      cameraObject->tag = "MainCamera";
      cameraObject->transform()->position(engine::Vector3(0.0f, 0.0f, -10.0f));
      camera = cameraObject->AddComponent<engine::Camera>();
      camera->orthographic = true;
      camera->orthographicSize = 10.0f;

      engine::GameObject* managerObject = engine::GameObject::Create("CharacterManager");
      manager = managerObject->AddComponent<Orvik::CharacterManager>();
      engine::GameObject* playerObject = engine::GameObject::Create("Player", managerObject->transform());
      player = playerObject->AddComponent<Orvik::Player>();
      player->side = Orvik::Character::Side::Player;
      player->battleLevel(1);
      player->powerBarLocation = engine::GameObject::Create("BarLocation", playerObject->transform())->transform();
      player->powerBarLocation->localPosition(engine::Vector3(0.0f, 1.0f, 0.0f));
      manager->player = player;

      engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
      canvasObject->AddComponent<engine::Canvas>();
      uiController = canvasObject->AddComponent<Orvik::UIController>();

      engine::GameObject* barsObject = engine::GameObject::Create("PowerBars", canvasObject->transform());
      auto* barsRect = barsObject->AddComponent<engine::RectTransform>();
      barsRect->anchorMin(engine::Vector2(0.0f));
      barsRect->anchorMax(engine::Vector2(1.0f));
      barsRect->sizeDelta(engine::Vector2(0.0f));
      bars = barsObject->AddComponent<Orvik::PowerBarManager>();
      bars->uiController = uiController;
      bars->powerBarPrefab = &barPrefab;
      bars->barColors = {kPlayerColor};
      for (int i = 1; i <= 4; ++i) bars->barColors.push_back(OpponentColor(i));

      engine::GameObject* playerBarObject = engine::GameObject::Create("PlayerPowerBar", barsObject->transform());
      BuildBar(*playerBarObject);
      playerBar = playerBarObject->GetComponent<Orvik::PowerBar>();
      playerBar->pointCollectLabelPrefab = &labelPrefab;
      playerBarObject->SetActive(false);
      bars->playerPowerBar = playerBar;
      manager->powerBarManager = bars;
    });
  }

  // An opponent with index `index` and battle level `battleLevel`, its root at
  // `position` (its bar location one unit higher).
  Orvik::Opponent* AddOpponent(int index, int battleLevel, engine::Vector3 position) {
    engine::GameObject* go = engine::GameObject::Create("Opponent " + std::to_string(index));
    auto* opponent = go->AddComponent<Orvik::Opponent>();
    opponent->side = Orvik::Character::Side::Opponent;
    opponent->index = index;
    opponent->battleLevel(battleLevel);
    opponent->powerBarLocation = engine::GameObject::Create("BarLocation", go->transform())->transform();
    opponent->powerBarLocation->localPosition(engine::Vector3(0.0f, 1.0f, 0.0f));
    go->transform()->position(position);
    return opponent;
  }

  // The battle clock running (what the first joystick press does).
  void StartBattleClock() { gamification->battleStartTime = 0.5f; }

  static engine::Vector2 AnchoredPosition(const Orvik::PowerBar* bar) { return bar->rt->anchoredPosition(); }
  static float FillWidth(const Orvik::PowerBar* bar) { return bar->fill->sizeDelta().x; }
  // The arrow's rotation about the screen normal, in degrees within (-180, 180].
  static float ArrowAngle(const Orvik::PowerBar* bar) {
    float z = engine::Quaternions::EulerAngles(bar->directionIndicator->transform()->localRotation()).z;
    if (z > 180.0f) z -= 360.0f;
    return z;
  }

  // The bar's tree: a body with the level texts, the points text, the fill
  // (left-anchored, kFillWidth x kFillHeight), the crown and the point-label
  // container; the off-screen arrow group with its arrow and level; the flash.
  static void BuildBar(engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->sizeDelta(engine::Vector2(200.0f, 60.0f));
    auto* bar = root.AddComponent<Orvik::PowerBar>();

    bar->body = engine::GameObject::Create("Body", root.transform());
    bar->body->AddComponent<engine::RectTransform>();
    bar->levelTxt = MakeText("LevelTxt", bar->body);
    bar->levelShadowTxt = MakeText("LevelShadowTxt", bar->body);
    bar->collectionsTxt = MakeText("CollectionsTxt", bar->body);
    engine::GameObject* fillObject = engine::GameObject::Create("Fill", bar->body->transform());
    bar->fill = fillObject->AddComponent<engine::RectTransform>();
    bar->fill->anchorMin(engine::Vector2(0.0f, 0.5f));
    bar->fill->anchorMax(engine::Vector2(0.0f, 0.5f));
    bar->fill->pivot(engine::Vector2(0.0f, 0.5f));
    bar->fill->sizeDelta(engine::Vector2(kFillWidth, kFillHeight));
    bar->fillImage = fillObject->AddComponent<engine::Image>();
    bar->crown = engine::GameObject::Create("Crown", bar->body->transform());
    bar->crown->SetActive(false);
    engine::GameObject* labels = engine::GameObject::Create("PointLabels", bar->body->transform());
    bar->pointLabelsContainer = labels->AddComponent<engine::RectTransform>();

    bar->directionIndicator = engine::GameObject::Create("DirectionIndicator", root.transform());
    bar->directionIndicator->AddComponent<engine::RectTransform>();
    bar->awayArrow = bar->directionIndicator->AddComponent<engine::Image>();
    bar->awayLevelTxt = MakeText("AwayLevelTxt", bar->directionIndicator);
    bar->directionIndicator->SetActive(false);

    bar->speedFlash = engine::GameObject::Create("SpeedFlash", root.transform());
    bar->speedFlash->SetActive(false);
  }

  static engine::Text* MakeText(const std::string& name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, parent->transform())->AddComponent<engine::Text>();
  }

  Orvik::CharacterSettings table;
  Orvik::GameSettings settings;
  engine::Prefab barPrefab{"OpponentPowerBar", [](engine::GameObject& root) {
                             root.transform()->localScale(engine::Vector3(0.8f));
                             BuildBar(root);
                           }};
  // A point label whose text carries its appear clip.
  engine::Prefab labelPrefab{"PointCollectLabel", [](engine::GameObject& root) {
                               root.AddComponent<engine::RectTransform>();
                               auto* label = root.AddComponent<Orvik::PointCollectLabel>();
                               label->labelTxt = MakeText("LabelTxt", &root);
                               label->labelTxt->gameObject()->SetActive(false);
                               auto* appear = label->labelTxt->gameObject()->AddComponent<engine::Animation>();
                               appear->clip = engine::StandardClips::Pulse("Appear", kLabelClipLength, 1.3f);
                               label->colors = {kLabelColors[0], kLabelColors[1]};
                             }};

  Orvik::Gamification* gamification = nullptr;
  engine::Camera* camera = nullptr;
  Orvik::CharacterManager* manager = nullptr;
  Orvik::Player* player = nullptr;
  Orvik::UIController* uiController = nullptr;
  Orvik::PowerBarManager* bars = nullptr;
  Orvik::PowerBar* playerBar = nullptr;
};

}  // namespace OrvikTest
