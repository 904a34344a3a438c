/*
 * Makes the templates that battle characters and pieces are created from, and builds the one
 * player directly. A character comes in two parts: a root with its physics body, nearby trigger
 * and anchors, which BuildCharacterRoot lays out alike for player and opponent, and a model prefab
 * per level, registered under its path. Geometry is built once, when a prefab is made; the
 * prefab's callback holds it through shared pointers and sets up a fresh object around it for each
 * instance.
 */
#include "content/scene/CharacterPrefabs.h"

#include <array>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "content/models/CharacterModels.h"
#include "content/models/PropModels.h"
#include "content/scene/EffectPrefabs.h"
#include "content/scene/ModelInstances.h"
#include "content/scene/SceneLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/animation/Animator.h"
#include "engine/math/Gradient.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/characters/AnimationEventSender.h"
#include "game/battle/characters/Character.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterPiece.h"
#include "game/core/CharacterSettings.h"
#include "game/core/GameSettings.h"

namespace Orvik {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The nearby volume animals flee from: wide enough that even the largest
// model (about a unit across the middle) notices them before touching.
constexpr float nearbyRadius = 2.5f;
constexpr float powerRingRadius = 1.3f;
// Above the head of the largest model.
constexpr float powerBarHeight = 2.8f;

// The model and its controller are built here, once. The callback captures both by shared pointer,
// so they live as long as the prefab does and its instances reuse them instead of building the
// creature again.
std::shared_ptr<engine::Prefab> MakeCharacterModelPrefab(int level, const std::string& prefabName) {
  auto model = std::make_shared<const Models::CharacterModel>(Models::CharacterModels::Build(level, prefabName));
  std::shared_ptr<const engine::AnimatorController> controller = BuildAnimatorController(model->clips, model->nodes);
  return std::make_shared<engine::Prefab>(prefabName, [model, controller](GameObject& root) {
    BuildModelNodes(root, model->nodes);
    // Runs after the nodes are built, since nodes added later would miss the Character layer.
    SetLayerInTree(root, SceneLayers::Character);
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->direction(1);
    capsule->center(model->capsule.center);
    capsule->radius(model->capsule.radius);
    capsule->height(model->capsule.height);
    root.AddComponent<engine::Animator>()->runtimeAnimatorController = controller;
    // The character that mounts the model points the sender at itself.
    root.AddComponent<AnimationEventSender>();
  });
}

// The root, body and anchors every character shares; `character` is the
// component already on `root`.
void BuildCharacterRoot(GameObject& root, Character& character) {
  // The root's nearby sphere sits on the Trigger layer while a mounted model's capsule is on
  // Character, so the two volumes can be told apart by layer.
  root.layer(SceneLayers::Trigger);
  auto* rigidbody = root.AddComponent<engine::Rigidbody>();
  rigidbody->useGravity(false);
  // With gravity off and all axes frozen the simulation neither drops nor pushes the character;
  // moving it is left to code that sets the transform.
  rigidbody->constraints(engine::RigidbodyConstraints::FreezeAll);
  auto* nearby = root.AddComponent<engine::SphereCollider>();
  nearby->isTrigger(true);
  nearby->radius(nearbyRadius);

  GameObject* body = GameObject::Create("Body", root.transform());
  GameObject* barAnchor = GameObject::Create("PowerBarLocation", root.transform());
  // Hangs on the root rather than on the body, so turning or scaling the body leaves the power bar
  // where it is.
  barAnchor->transform()->localPosition(Vector3(0.0f, powerBarHeight, 0.0f));

  character.body = body->transform();
  character.rigidBody = rigidbody;
  character.powerBarLocation = barAnchor->transform();
}

// A ring of sparks at the feet that circles one way or the other; its
// colour over lifetime comes from the opponent's gradients.
engine::ParticleSystem* AddPowerRing(engine::Transform* body) {
  GameObject* ring = GameObject::Create("PowerRing", body);
  ring->transform()->localPosition(Vector3(0.0f, 0.05f, 0.0f));
  auto* particles = ring->AddComponent<engine::ParticleSystem>();
  particles->main.duration = 1.0f;
  particles->main.loop = true;
  particles->main.startLifetime = 0.6f;
  // No speed of their own: the sparks stay where they are born, and the circling comes from the
  // emission point walking round the rim in Loop mode.
  particles->main.startSpeed = 0.0f;
  particles->main.startSize = 0.22f;
  // Shown (and so played) only once the opponent's power is known.
  particles->main.playOnAwake = true;
  particles->main.maxParticles = 64;
  // 60 sparks a second living 0.6 s make about 36 alive at once, well below the cap of 64. Raise
  // the cap too if the rate or the lifetime grows.
  particles->emission.rateOverTime = 60.0f;
  particles->shape.shapeType = engine::ParticleSystem::ShapeType::Circle;
  particles->shape.radius = powerRingRadius;
  particles->shape.radiusThickness = 0.0f;
  particles->shape.arcMode = engine::ParticleSystem::ArcMode::Loop;
  particles->shape.arcSpeed = 1.0f;
  particles->colorOverLifetime.enabled = true;
  ring->SetActive(false);
  return particles;
}

std::vector<engine::Gradient> PowerRingGradients() {
  // Entry 0: a stronger opponent (Higher), entry 1: a weaker one (Lower).
  return {engine::Gradient(Color(1.0f, 0.25f, 0.2f, 1.0f), Color(1.0f, 0.45f, 0.2f, 0.0f)),
          engine::Gradient(Color(0.3f, 1.0f, 0.4f, 1.0f), Color(0.6f, 1.0f, 0.3f, 0.0f))};
}

}  // namespace

// Registration and the content check both build their keys here, so a change of format reaches
// both. Three digits are a minimum: level 1000 gives "1000". Only the space character is dropped
// from the name, and the buffer has room for any 32-bit level.
std::string CharacterPrefabPath(int level, const std::string& metaName) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", level);
  std::string name;
  for (char c : metaName) {
    if (c != ' ') name.push_back(c);
  }
  return "Characters/" + std::string(number) + "-" + name;
}

void RegisterCharacterModels(const GameSettings& settings) {
  std::set<std::string> registered;
  for (const CharacterSettings& table : settings.characterSettings) {
    for (size_t i = 0; i < table.metas.size(); ++i) {
      const int level = static_cast<int>(i) + 1;
      const std::string path = CharacterPrefabPath(level, table.metas[i].name);
      // The tables may share entries. The same level with the same name gives the same path, and
      // its model is built only once; the same name at another level has another number and gets
      // its own model.
      if (!registered.insert(path).second) continue;
      // The prefab's name is the path after the slash: "Characters/007-Ironhoof" becomes
      // "007-Ironhoof".
      engine::Resources::Register(path, MakeCharacterModelPrefab(level, path.substr(path.find('/') + 1)));
    }
  }
}

std::shared_ptr<engine::Prefab> MakeOpponentPrefab() {
  return std::make_shared<engine::Prefab>("Opponent", [](GameObject& root) {
    // The component comes first because BuildCharacterRoot writes the body, rigidbody and bar
    // anchor into it. The power ring comes after that call, as it is parented to the body made
    // there.
    auto* opponent = root.AddComponent<Opponent>();
    opponent->side = Character::Side::Opponent;
    BuildCharacterRoot(root, *opponent);
    opponent->powerRing = AddPowerRing(opponent->body);
    opponent->colorGradient = PowerRingGradients();
  });
}

Player* BuildPlayer(engine::Transform* parent, float groundHeight) {
  GameObject* root = GameObject::Create("Player", parent);
  root->transform()->position(Vector3(0.0f, groundHeight, 0.0f));
  auto* player = root->AddComponent<Player>();
  player->side = Character::Side::Player;
  BuildCharacterRoot(*root, *player);
  GameObject* upgrade = GameObject::Create("UpgradeFx", player->body);
  BuildPlayerUpgradeEffect(*upgrade);
  // The upgrade effect loops and plays on awake, so it has to start inactive or the player would
  // sparkle from the first frame.
  upgrade->SetActive(false);
  player->upgradeFx = upgrade;
  GameObject* warning = GameObject::Create("DistantWarning", root->transform());
  warning->SetActive(false);
  player->distantWarning = warning;
  return player;
}

std::shared_ptr<engine::Prefab> MakeCharacterPiecePrefab() {
  // A few gem colours, handed out in turn as pieces are made.
  auto looks = std::make_shared<std::vector<Models::PieceModel>>();
  for (uint32_t seed = 1; seed <= 4; ++seed) looks->push_back(Models::BuildPieceModel(seed));
  // The counter is shared rather than captured by value: a plain lambda cannot change its own
  // copies, and copies of the callback would each count for themselves.
  auto next = std::make_shared<size_t>(0);
  return std::make_shared<engine::Prefab>("CharacterPiece", [looks, next](GameObject& root) {
    // With four looks, pieces one to four take entries 0 to 3 and the fifth starts again at 0.
    const Models::PieceModel& look = (*looks)[(*next)++ % looks->size()];
    root.tag = "CharacterPiece";
    root.layer(SceneLayers::CharacterPiece);
    root.AddComponent<CharacterPiece>();
    auto* rigidbody = root.AddComponent<engine::Rigidbody>();
    rigidbody->drag(0.2f);
    rigidbody->angularDrag(8.0f);
    auto* collider = root.AddComponent<engine::SphereCollider>();
    // Collider and mesh come from the same look, so the sphere fits the gem that is drawn.
    collider->center(look.collider.center);
    collider->radius(look.collider.radius);
    root.AddComponent<engine::MeshRenderer>()->mesh = look.mesh;
  });
}

}  // namespace Orvik
