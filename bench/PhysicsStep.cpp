// One physics step of a scene laid out like a battle: 6 characters (a body
// with a trigger sphere on the root and a capsule on the model under a
// `body` node), 8 mesh islands of about 1,000 triangles on a ring, a sea
// plane, 170 animals standing as small kinematic boxes and 20 dynamic
// pieces lying where they fell. Characters collide with neither islands nor
// sea; their triggers meet only animals and pieces. Each iteration is one
// scene frame of exactly one fixed step. Reports the time per step and the
// heap allocations per step after warm-up (the battle loop must make none;
// Bullet's own allocations go through operator new too).
//
// Arg 1: the characters run circles through the animals (contacts and
// trigger enters and exits every lap). Arg 0: everything stands still.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsSystem.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/geometry/Mesh.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kIsland = 6;
constexpr int kCollectible = 7;
constexpr int kSea = 8;
constexpr int kCharacter = 9;
constexpr int kPiece = 10;
constexpr int kTrigger = 11;

constexpr int kIslands = 8;
constexpr int kCharacters = 6;
constexpr int kAnimals = 170;
constexpr int kPieces = 20;
constexpr float kRing = 22.0f;        // island centres from the origin
constexpr float kIslandRadius = 8.0f;
constexpr float kPi = 3.14159265f;

// A low dome: 16 rings of 32 segments, 992 triangles.
std::shared_ptr<engine::Mesh> IslandMesh() {
  constexpr int rings = 16;
  constexpr int segments = 32;
  auto height = [](float r) { return 0.3f * (1.0f - (r / kIslandRadius) * (r / kIslandRadius)); };
  std::vector<Vector3> vertices{Vector3(0.0f, height(0.0f), 0.0f)};
  for (int ring = 1; ring <= rings; ++ring) {
    const float r = kIslandRadius * static_cast<float>(ring) / rings;
    for (int s = 0; s < segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / segments;
      vertices.emplace_back(r * std::cos(a), height(r), r * std::sin(a));
    }
  }
  std::vector<int> triangles;
  auto at = [](int ring, int s) { return 1 + (ring - 1) * segments + (s % segments); };
  for (int s = 0; s < segments; ++s) triangles.insert(triangles.end(), {0, at(1, s + 1), at(1, s)});
  for (int ring = 1; ring < rings; ++ring) {
    for (int s = 0; s < segments; ++s) {
      triangles.insert(triangles.end(), {at(ring, s), at(ring, s + 1), at(ring + 1, s)});
      triangles.insert(triangles.end(), {at(ring, s + 1), at(ring + 1, s + 1), at(ring + 1, s)});
    }
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices(std::move(vertices));
  mesh->triangles(std::move(triangles));
  return mesh;
}

Vector3 IslandCentre(int island) {
  const float a = 2.0f * kPi * static_cast<float>(island) / kIslands;
  return Vector3(kRing * std::cos(a), 0.0f, kRing * std::sin(a));
}

// Runs its character round a circle over its island, as steering would.
class Runner : public engine::Behaviour {
 public:
  engine::Rigidbody* body = nullptr;
  Vector3 centre{0.0f};
  float phase = 0.0f;
  bool running = true;

 protected:
  void FixedUpdate() override {
    if (!running) return;
    Vector3 offset = transform()->position() - centre;
    offset.y = 0.0f;
    const float distance = std::max(glm::length(offset), 0.01f);
    const Vector3 out = offset / distance;
    const Vector3 along(-out.z, 0.0f, out.x);
    body->velocity((along + out * (5.0f - distance) * 0.5f) * 4.0f);
  }
};

void BuildBattle(bool running) {
  engine::Physics::IgnoreLayerCollision(kCharacter, kIsland);
  engine::Physics::IgnoreLayerCollision(kCharacter, kSea);
  for (int layer = 0; layer < 32; ++layer) {
    if (layer != kCollectible && layer != kPiece) engine::Physics::IgnoreLayerCollision(kTrigger, layer);
  }

  GameObject* sea = GameObject::Create("sea");
  sea->layer(kSea);
  sea->transform()->position(Vector3(0.0f, -0.3f, 0.0f));
  sea->AddComponent<engine::PlaneCollider>();

  GameObject* archipelago = GameObject::Create("islands");
  for (int i = 0; i < kIslands; ++i) {
    GameObject* island = GameObject::Create("island", archipelago->transform());
    island->transform()->position(IslandCentre(i));
    GameObject* ground = GameObject::Create("ground", island->transform());
    ground->layer(kIsland);
    ground->AddComponent<engine::MeshCollider>()->sharedMesh(IslandMesh());
  }

  for (int i = 0; i < kAnimals; ++i) {
    const int island = i % kIslands;
    const float a = 2.399963f * static_cast<float>(i);  // spread over the island
    const float r = 1.0f + 5.5f * std::sqrt(static_cast<float>(i / kIslands) / (kAnimals / kIslands));
    GameObject* animal = GameObject::Create("animal");
    animal->layer(kCollectible);
    animal->transform()->position(IslandCentre(island) + Vector3(r * std::cos(a), 0.55f, r * std::sin(a)));
    animal->AddComponent<engine::BoxCollider>()->size(Vector3(0.5f));
    animal->AddComponent<engine::Rigidbody>()->isKinematic(true);
  }

  for (int i = 0; i < kPieces; ++i) {
    GameObject* piece = GameObject::Create("piece");
    piece->layer(kPiece);
    const Vector3 centre = IslandCentre(i % kIslands);
    piece->transform()->position(centre + Vector3(static_cast<float>(i % 5) - 2.0f, 2.0f, static_cast<float>(i / 5) - 2.0f));
    piece->AddComponent<engine::BoxCollider>()->size(Vector3(0.3f));
    piece->AddComponent<engine::Rigidbody>()->mass(0.2f);
  }

  for (int i = 0; i < kCharacters; ++i) {
    GameObject* root = GameObject::Create("character");
    root->layer(kTrigger);
    const Vector3 centre = IslandCentre(i);
    root->transform()->position(centre + Vector3(5.0f, 0.0f, 0.0f));
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->useGravity(false);
    body->constraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotationX |
                      engine::RigidbodyConstraints::FreezeRotationZ);
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->isTrigger(true);
    trigger->radius(2.5f);
    GameObject* node = GameObject::Create("body", root->transform());
    node->transform()->localPosition(Vector3(0.0f, 0.3f, 0.0f));
    GameObject* model = GameObject::Create("model", node->transform());
    model->layer(kCharacter);
    auto* capsule = model->AddComponent<engine::CapsuleCollider>();
    capsule->radius(0.5f);
    capsule->height(2.0f);
    capsule->center(Vector3(0.0f, 1.0f, 0.0f));
    auto* runner = root->AddComponent<Runner>();
    runner->body = body;
    runner->centre = centre;
    runner->running = running;
  }
}

std::vector<engine::Rigidbody*> Bodies(engine::Scene& scene) {
  std::vector<engine::Rigidbody*> out;
  for (GameObject* root : scene.rootObjects()) {
    for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>()) out.push_back(body);
  }
  return out;
}

void PhysicsStep(benchmark::State& state) {
  const bool running = state.range(0) != 0;
  engine::ResetEngineStatics();
  {
    engine::Scene scene("battle", [running](engine::Scene&) { BuildBattle(running); });
    scene.Load();
    for (int i = 0; i < 1800; ++i) scene.Tick(1.0 / 60.0);  // warm-up: pieces settle, every lap run

    state.counters["allocs_per_step"] = bench::AllocationsPerIteration(state, [&] { scene.Tick(1.0 / 60.0); });
    state.counters["colliders"] = engine::PhysicsSystem::current()->colliderCount();
    state.counters["bodies"] = engine::PhysicsSystem::current()->rigidbodyCount();
    state.counters["touching"] = engine::PhysicsSystem::current()->touchingPairCount();
    int awake = 0;
    for (engine::Rigidbody* body : Bodies(scene)) awake += body->IsSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
  }
}

}  // namespace

BENCHMARK(PhysicsStep)->ArgName("running")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
