#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/characters/AnimationEventSender.h"
#include "game/battle/characters/Character.h"
#include "game/battle/characters/FxManager.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CharacterPiece.h"
#include "game/battle/world/Collectible.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/battle/world/Island.h"
#include "game/core/CharacterSettings.h"
#include "game/core/Config.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"
#include "game/services/SoundManager.h"
#include "tests/game/GameTestScene.h"

namespace OrvikTest {

// A battle's characters with tiny templates: Gamification over a small
// character table (8 models, battle levels up to 12, 10 points per level,
// model upgrades at battle levels 3, 5, 7, 9, 11), the character manager with
// its containers, opponent, piece and model templates and one effect
// template per kind, the player, the event and sound managers, and an
// archipelago of box islands (ground on layer "Island" tagged "Island", top
// at height 0) over a sea plane at -1 (layer "Sea", tagged "Sea").
//
// Each model "Characters/00N-Name" is root (capsule collider, animator,
// event sender) with the states Idle, Run and Attack; the Attack clip of
// level N lasts AttackLength(N) and raises "DidCompleteAttack" at its end.
//
//   LoadBattle([&] { AddIsland("A", {20, 0, 0}); });
//   Tick();  // Start: islands gathered
class CharacterTestScene : public GameTestScene {
 public:
  using State = Orvik::Character::State;
  using Side = Orvik::Character::Side;
  using Power = Orvik::Opponent::Power;

  static constexpr int kModelCount = 8;
  static constexpr float kIslandHalfSize = 8.0f;

  static float AttackLength(int level) { return 0.2f + 0.1f * static_cast<float>(level); }
  static float ModelScale(int level) { return 1.0f + 0.25f * static_cast<float>(level); }

  CharacterTestScene() {
    Orvik::GameData::Agent::ResetStatics();
    table.minSpeed = 4.0f;
    table.maxSpeed = 10.0f;
    table.opponentCount = 4;
    table.piecePoint = 5;
    table.minPieceCount = 2;
    table.maxPieceCount = 6;
    table.maxBattleLevel = 12;
    table.upgradeCounts = {3};
    table.targetPoints = std::vector<int>(11, 10);
    table.assetUpgradeLevels = {3, 5, 7, 9, 11};
    table.bodyVerticalPositions = {{0.0f, -0.6f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    table.metas = {{"Pup"}, {"Big Dog"}, {"Grey Wolf"}, {"Old Bear"}, {"Lion"}, {"Tiger"}, {"Rhino"}, {"Giant Elk"}};
    Orvik::Collectible::Data duck;
    duck.type = Orvik::Collectible::Type::Duck;
    duck.point = 4;
    Orvik::Collectible::Data cow;
    cow.type = Orvik::Collectible::Type::Cow;
    cow.point = 25;
    settings.collectibleSet = {duck, cow};
    ApplyTable();
    for (int level = 1; level <= kModelCount; ++level) RegisterModel(level);
  }

  ~CharacterTestScene() override {
    scene.reset();
  }

  // Call after changing `table`, before loading.
  void ApplyTable() {
    settings.characterSettings = {table, table};
    settings.OnEnable();
  }

  // The game data the next load starts from.
  void SetProgress(int playerStartLevel, int gameLevel, int arenaBattleCount = 0) {
    Orvik::GameData* data = Orvik::GameData::Agent::Init();
    data->playerStartLevel = playerStartLevel;
    data->gameLevel = gameLevel;
    data->arenaBattleCount = arenaBattleCount;
  }

  // A model template under "Characters/00N-Name" (replacing an earlier one).
  void RegisterModel(int level, bool withAnimator = true) {
    std::string name = table.metas[static_cast<size_t>(level - 1)].name;
    std::erase(name, ' ');
    char number[8];
    std::snprintf(number, sizeof number, "%03d", level);
    const float attackLength = AttackLength(level);
    const float scale = ModelScale(level);
    auto prefab = std::make_shared<engine::Prefab>(name, [attackLength, scale, withAnimator](engine::GameObject& root) {
      root.transform()->localScale(engine::Vector3(scale));
      root.layer(9);
      auto* capsule = root.AddComponent<engine::CapsuleCollider>();
      capsule->radius(0.5f);
      capsule->height(2.0f);
      capsule->center(engine::Vector3(0.0f, 1.0f, 0.0f));
      if (!withAnimator) return;
      auto controller = std::make_shared<engine::AnimatorController>();
      controller->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
      controller->AddState("Run", std::make_shared<engine::AnimationClip>("Run", 0.5f, true));
      auto attack = std::make_shared<engine::AnimationClip>("Attack", attackLength, false);
      attack->AddEvent(attackLength, "DidCompleteAttack");
      controller->AddState("Attack", attack);
      root.AddComponent<engine::Animator>()->runtimeAnimatorController = controller;
      root.AddComponent<Orvik::AnimationEventSender>();
    });
    engine::Resources::Register(std::string("Characters/") + number + "-" + name, prefab);
  }

  // Loads the scene; `extra` adds islands (AddIsland) and anything else the
  // test needs, after the managers and before the player.
  void LoadBattle(const std::function<void()>& extra = [] {}) {
    LoadScene([&](engine::Scene&) {
      engine::GameObject::Create("EventManager")->AddComponent<Orvik::EventManager>();
      engine::GameObject::Create("SoundManager")->AddComponent<Orvik::SoundManager>();
      gamification = engine::GameObject::Create("Gamification")->AddComponent<Orvik::Gamification>();
      gamification->gameSettings = &settings;
      environment = engine::GameObject::Create("EnvironmentManager")->AddComponent<Orvik::EnvironmentManager>();
      collectibles = engine::GameObject::Create("CollectibleManager")->AddComponent<Orvik::CollectibleManager>();

      engine::GameObject* sea = engine::GameObject::Create("Sea");
      sea->tag = "Sea";
      sea->layer(8);
      sea->transform()->position(engine::Vector3(0.0f, -1.0f, 0.0f));
      sea->AddComponent<engine::PlaneCollider>();

      engine::GameObject* managerObject = engine::GameObject::Create("CharacterManager");
      manager = managerObject->AddComponent<Orvik::CharacterManager>();
      manager->opponentPrefab = &opponentPrefab;
      manager->characterPiecePrefab = &piecePrefab;
      manager->characterPoolContainer = engine::GameObject::Create("OpponentPool")->transform();
      manager->characterPiecePoolContainer = engine::GameObject::Create("PiecePool")->transform();
      manager->assetPoolContainer = engine::GameObject::Create("ModelPool")->transform();
      fx = engine::GameObject::Create("Fx")->AddComponent<Orvik::FxManager>();
      for (int type = 1; type <= 4; ++type) {
        fx->prefabs.push_back({static_cast<Orvik::BattleFX>(type), &effectPrefab, fxCount});
      }
      manager->fxManager = fx;

      extra();

      engine::GameObject* playerObject = engine::GameObject::Create("Player", managerObject->transform());
      player = playerObject->AddComponent<Orvik::Player>();
      BuildCharacter(*playerObject, *player, Side::Player);
      player->joystickTutorial = engine::GameObject::Create("JoystickHint");
      player->joystickTutorial->SetActive(false);
      manager->player = player;
    });
  }

  // An island node tagged "Island" under the environment manager at `center`
  // (height ignored): a box ground of 16 x 16 with its top at height 0, a rim
  // mesh for the follow points, and the arrival node at the centre.
  Orvik::Island* AddIsland(const std::string& name, engine::Vector3 center) {
    engine::GameObject* node = engine::GameObject::Create(name, environment->transform());
    node->tag = "Island";
    node->transform()->position(engine::Vector3(center.x, 0.0f, center.z));
    auto* island = node->AddComponent<Orvik::Island>();
    island->centerPoint = engine::GameObject::Create("Center", node->transform())->transform();
    island->spawnPoint = engine::GameObject::Create("Spawn", node->transform())->transform();
    engine::GameObject* ground = engine::GameObject::Create("Ground", node->transform());
    ground->tag = "Island";
    ground->layer(6);
    ground->transform()->localPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<engine::BoxCollider>()->size(engine::Vector3(2.0f * kIslandHalfSize, 1.0f, 2.0f * kIslandHalfSize));
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<engine::Vector3> rim;
    for (int i = 0; i < 24; ++i) {
      const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / 24.0f;
      rim.emplace_back(7.0f * std::sin(angle), 0.6f, 7.0f * std::cos(angle));
    }
    mesh->vertices(std::move(rim));
    auto* filter = ground->AddComponent<engine::MeshFilter>();
    filter->sharedMesh = mesh;
    island->groundMesh = filter;
    return island;
  }

  // `count` islands on a ring of `radius` around the origin, named "Island0"...
  std::vector<Orvik::Island*> AddRing(int count, float radius = 40.0f) {
    std::vector<Orvik::Island*> ring;
    for (int i = 0; i < count; ++i) {
      const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(count);
      ring.push_back(AddIsland("Island" + std::to_string(i), {radius * std::sin(angle), 0.0f, radius * std::cos(angle)}));
    }
    return ring;
  }

  // A scene with enough islands for the player and every opponent, warmed
  // and with a battle set up.
  void StartBattle() {
    LoadBattle([&] { islands = AddRing(table.opponentCount + 2); });
    Warm();
    manager->PrepareForBattle();
  }

  // Every object of the scene, inactive ones included.
  int SceneObjectCount() const {
    int count = 0;
    std::function<void(const engine::Transform*)> walk = [&](const engine::Transform* node) {
      ++count;
      for (const engine::Transform* child : node->children()) walk(child);
    };
    for (const engine::Transform* root : scene->rootTransforms()) walk(root);
    return count;
  }

  // Puts a character's root at `position`, now (for contacts and rays).
  static void Place(Orvik::Character& character, engine::Vector3 position) {
    character.transform()->position(position);
    engine::Physics::SyncTransforms();
  }

  // An animal standing at `position`, registered on `island` when given.
  Orvik::Collectible* AddAnimal(engine::Vector3 position, Orvik::Collectible::Type type, Orvik::Island* island) {
    engine::GameObject* root = engine::GameObject::Create("Animal");
    root->tag = "Collectible";
    root->layer(7);
    root->transform()->position(position);
    auto* animal = root->AddComponent<Orvik::Collectible>();
    animal->type = type;
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->useGravity(false);
    root->AddComponent<engine::SphereCollider>()->radius(0.3f);
    if (island != nullptr) island->RegisterCollectible(animal);
    return animal;
  }

  // Warm-up and first frame: pools filled, islands gathered.
  void Warm() {
    Tick();
    manager->Preheat();
  }

  // How many captured lines name this game sound.
  static int CountSound(const engine::LogCapture& log, Orvik::GameSfx::Type type) {
    const std::string prefix = "SoundManager: game sound " + std::to_string(static_cast<int>(type)) + " ";
    int count = 0;
    for (const std::string& line : log.Texts(engine::LogLevel::Debug)) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }

  // Shown instances of an effect kind.
  int ActiveFx(Orvik::BattleFX type) const {
    int count = 0;
    for (const auto& instance : fx->fxPool[type]) count += instance && instance->activeSelf() ? 1 : 0;
    return count;
  }

  Orvik::Opponent* Opponent(size_t i) const { return manager->opponents.at(i).get(); }

  // The character template shared by the player and the opponents: root
  // (the character, a body without gravity, a trigger of radius 3), a
  // "Body" child the model goes under.
  static void BuildCharacter(engine::GameObject& root, Orvik::Character& character, Side side) {
    root.layer(9);
    character.side = side;
    character.rigidBody = root.AddComponent<engine::Rigidbody>();
    character.rigidBody->useGravity(false);
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->isTrigger(true);
    trigger->radius(3.0f);
    character.body = engine::GameObject::Create("Body", root.transform())->transform();
  }

  Orvik::CharacterSettings table;
  Orvik::GameSettings settings;
  int fxCount = 2;

  engine::Prefab opponentPrefab{"Opponent", [](engine::GameObject& root) {
                                  auto* opponent = root.AddComponent<Orvik::Opponent>();
                                  BuildCharacter(root, *opponent, Side::Opponent);
                                  engine::GameObject* ring = engine::GameObject::Create("PowerRing", root.transform());
                                  opponent->powerRing = ring->AddComponent<engine::ParticleSystem>();
                                  ring->SetActive(false);
                                  opponent->colorGradient = {
                                      engine::Gradient(engine::Color(1, 0, 0, 1), engine::Color(1, 0, 0, 0)),
                                      engine::Gradient(engine::Color(0, 1, 0, 1), engine::Color(0, 1, 0, 0))};
                                }};
  engine::Prefab piecePrefab{"CharacterPiece", [](engine::GameObject& root) {
                               root.tag = "CharacterPiece";
                               root.layer(10);
                               root.AddComponent<Orvik::CharacterPiece>();
                               root.AddComponent<engine::Rigidbody>();
                               root.AddComponent<engine::SphereCollider>()->radius(0.25f);
                             }};
  engine::Prefab effectPrefab{"Effect", [](engine::GameObject&) {}};

  Orvik::Gamification* gamification = nullptr;
  Orvik::EnvironmentManager* environment = nullptr;
  Orvik::CollectibleManager* collectibles = nullptr;
  Orvik::CharacterManager* manager = nullptr;
  Orvik::FxManager* fx = nullptr;
  Orvik::Player* player = nullptr;
  std::vector<Orvik::Island*> islands;
};

}  // namespace OrvikTest
