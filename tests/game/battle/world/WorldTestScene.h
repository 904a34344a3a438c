#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/world/Collectible.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/battle/world/Island.h"
#include "game/core/CharacterSettings.h"
#include "game/core/GameData.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"
#include "tests/game/GameTestScene.h"

namespace OrvikTest {

// Equal within `tolerance` on every axis.
inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-4f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A small archipelago for the island and animal tests: Gamification over a
// collectible set, the environment manager with flat-topped disc islands
// (ground on layer "Island" tagged "Island", top at height 0.2, rim vertices
// only above 0), an endless sea plane at height 0 on layer "Sea" tagged
// "Sea", and the collectible manager with its containers and templates.
//
//   LoadWorld([&] { AddIsland("A", {20, 0, 0}, 8); });
//   Tick();  // Start: islands gathered, rims built, spawn points built
class WorldTestScene : public GameTestScene {
 public:
  using Type = Orvik::Collectible::Type;

  static constexpr float kGroundHeight = 0.2f;

  WorldTestScene() {
    Orvik::GameData::Agent::ResetStatics();
    // A small character table, so Gamification has battle levels to work with.
    Orvik::CharacterSettings table;
    table.minSpeed = 4.0f;
    table.maxSpeed = 10.0f;
    table.maxBattleLevel = 5;
    table.upgradeCounts = {3, 5};
    table.targetPoints = {10, 20, 30, 40};
    table.assetUpgradeLevels = {3};
    table.metas = {{"Pup"}, {"Big Dog"}, {"Grey Wolf"}, {"Old Bear"}};
    settings.characterSettings = {table, table};
    bodyPrefabs[Type::Duck] = MakeBodyPrefab("Duck");
    bodyPrefabs[Type::Goat] = MakeBodyPrefab("Goat");
    bodyPrefabs[Type::Cow] = MakeBodyPrefab("Cow");
  }

  ~WorldTestScene() override {
    scene.reset();
  }

  // The collectible set: (kind, count) in order; each kind's points are
  // pointsOf[kind], its fleeing speed speedOf[kind].
  void SetAnimals(std::vector<std::pair<Type, int>> counts) {
    settings.collectibleSet.clear();
    for (const auto& [type, count] : counts) {
      Orvik::Collectible::Data data;
      data.type = type;
      data.count = count;
      data.point = pointsOf.at(type);
      data.speed = speedOf.at(type);
      data.prefab = bodyPrefabs.at(type).get();
      settings.collectibleSet.push_back(data);
    }
    settings.OnEnable();
  }

  // Loads a scene with the managers; `islands` adds the islands (AddIsland)
  // under the environment manager and anything else the test needs.
  void LoadWorld(const std::function<void()>& islands) {
    LoadScene([&](engine::Scene&) {
      gamification = engine::GameObject::Create("Gamification")->AddComponent<Orvik::Gamification>();
      gamification->gameSettings = &settings;
      environment = engine::GameObject::Create("EnvironmentManager")->AddComponent<Orvik::EnvironmentManager>();
      islands();
      engine::GameObject* sea = engine::GameObject::Create("Sea");
      sea->tag = "Sea";
      sea->layer(8);
      sea->AddComponent<engine::PlaneCollider>();
      engine::GameObject* managerObject = engine::GameObject::Create("CollectibleManager");
      collectibles = managerObject->AddComponent<Orvik::CollectibleManager>();
      collectibles->collectiblePrefab = &collectiblePrefab;
      collectibles->eliminateFxPrefab = &effectPrefab;
      collectibles->collectibleContainer = engine::GameObject::Create("Collectibles", managerObject->transform())->transform();
      collectibles->collectiblePoolContainer =
          engine::GameObject::Create("CollectiblePool", managerObject->transform())->transform();
      collectibles->bodyPoolContainer = engine::GameObject::Create("BodyPool", managerObject->transform())->transform();
    });
  }

  // A flat-topped disc island of `radius` around `center` (height ignored):
  // a regular polygon of `sides` rim vertices at height 0.2 over a ring of
  // base vertices at -2, with centre and arrival nodes (the arrival node
  // 3 units up, so the start-up must lower it).
  Orvik::Island* AddIsland(const std::string& name, engine::Vector3 center, float radius, int sides = 64) {
    Orvik::Island* island = AddBareIsland(name, center);
    std::vector<engine::Vector3> vertices;
    for (int i = 0; i < sides; ++i) {
      const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(sides);
      vertices.emplace_back(radius * std::sin(angle), kGroundHeight, radius * std::cos(angle));
    }
    for (int i = 0; i < sides; ++i) vertices.emplace_back(vertices[static_cast<size_t>(i)].x, -2.0f, vertices[static_cast<size_t>(i)].z);
    std::vector<int> triangles;
    for (int i = 1; i + 1 < sides; ++i) triangles.insert(triangles.end(), {0, i, i + 1});
    AddGround(*island, std::move(vertices), std::move(triangles));
    return island;
  }

  // An island node tagged "Island" at `center` (height ignored) with its
  // centre node there and its arrival node at local (1, 3, 0); no ground.
  Orvik::Island* AddBareIsland(const std::string& name, engine::Vector3 center) {
    engine::GameObject* node = engine::GameObject::Create(name, environment->transform());
    node->tag = "Island";
    node->transform()->position(engine::Vector3(center.x, 0.0f, center.z));
    Orvik::Island* island = node->AddComponent<Orvik::Island>();
    island->centerPoint = engine::GameObject::Create("Center", node->transform())->transform();
    island->spawnPoint = engine::GameObject::Create("Spawn", node->transform())->transform();
    island->spawnPoint->localPosition(engine::Vector3(1.0f, 3.0f, 0.0f));
    return island;
  }

  // Gives an island a ground child with this mesh (as MeshFilter and MeshCollider).
  static engine::GameObject* AddGround(Orvik::Island& island, std::vector<engine::Vector3> vertices,
                                       std::vector<int> triangles) {
    engine::GameObject* ground = engine::GameObject::Create("Ground", island.transform());
    ground->tag = "Island";
    ground->layer(6);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices(std::move(vertices));
    mesh->triangles(std::move(triangles));
    engine::MeshFilter* filter = ground->AddComponent<engine::MeshFilter>();
    filter->sharedMesh = mesh;
    ground->AddComponent<engine::MeshCollider>()->sharedMesh(mesh);
    island.groundMesh = filter;
    return ground;
  }

  // A camera high above the origin looking straight down at the islands.
  static engine::Camera* AddTopCamera(float height = 120.0f) {
    engine::GameObject* object = engine::GameObject::Create("Camera");
    object->tag = "MainCamera";
    object->transform()->position(engine::Vector3(0.0f, height, 0.0f));
    object->transform()->LookAt(engine::Vector3(0.0f, 0.0f, 0.0f), engine::Vector3(0.0f, 0.0f, 1.0f));
    return object->AddComponent<engine::Camera>();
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

  Orvik::Collectible* FindAnimalOn(const Orvik::Island* island) const {
    for (const auto& ref : collectibles->staticCollectibles) {
      if (ref && ref->currentIsland() == island) return ref.get();
    }
    return nullptr;
  }

  // The generic animal root: Collectible, a kinematic-free body without
  // gravity, a small sphere collider; tagged "Collectible" on layer 7.
  engine::Prefab collectiblePrefab{"Collectible", [](engine::GameObject& root) {
                                     root.tag = "Collectible";
                                     root.layer(7);
                                     root.AddComponent<Orvik::Collectible>();
                                     engine::Rigidbody* body = root.AddComponent<engine::Rigidbody>();
                                     body->useGravity(false);
                                     root.AddComponent<engine::SphereCollider>()->radius(0.2f);
                                   }};
  engine::Prefab effectPrefab{"EliminateFx", [](engine::GameObject&) {}};
  std::map<Type, std::unique_ptr<engine::Prefab>> bodyPrefabs;
  std::map<Type, int> pointsOf{{Type::Duck, 1}, {Type::Goat, 3}, {Type::Cow, 5}};
  std::map<Type, float> speedOf{{Type::Duck, 2.0f}, {Type::Goat, 3.0f}, {Type::Cow, 1.5f}};

  Orvik::GameSettings settings;
  Orvik::Gamification* gamification = nullptr;
  Orvik::EnvironmentManager* environment = nullptr;
  Orvik::CollectibleManager* collectibles = nullptr;

 private:
  // A body model: the body node, its animated "asset" child and the mesh
  // renderer on the asset's first child.
  static std::unique_ptr<engine::Prefab> MakeBodyPrefab(const std::string& name) {
    return std::make_unique<engine::Prefab>(name, [](engine::GameObject& root) {
      engine::GameObject* asset = engine::GameObject::Create("Asset", root.transform());
      engine::GameObject* model = engine::GameObject::Create("Model", asset->transform());
      auto mesh = std::make_shared<engine::Mesh>();
      mesh->vertices({{-0.2f, 0.0f, -0.2f}, {0.2f, 0.0f, -0.2f}, {0.0f, 0.4f, 0.2f}});
      mesh->triangles({0, 1, 2});
      model->AddComponent<engine::MeshRenderer>()->mesh = mesh;
    });
  }
};

}  // namespace OrvikTest
