/*
 * Builds the particle effects of a battle. EffectLook describes a burst for each effect type,
 * AddBurst turns such a description into a particle system, and RegisterBattleEffects stores the
 * resulting prefabs by path. BattleEffectData later loads them by the paths in the settings, so
 * registration has to come first. The animal puff goes through AddBurst as well, while the
 * player's upgrade effect sets up a looping system of its own.
 */
#include "content/scene/EffectPrefabs.h"

#include <array>

#include "content/scene/SettingsAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/math/Gradient.h"
#include "engine/render/ParticleSystem.h"

namespace Orvik {

namespace {

using engine::Color;
using engine::ParticleSystem;

// The defaults are a small white sphere burst without gravity, and a look sets just what differs.
// CollectPoint, for example, keeps the radius of 0.2, the lifetime of 0.45 s and the speed of 2.5.
struct Burst {
  ParticleSystem::ShapeType shape = ParticleSystem::ShapeType::Sphere;
  float radius = 0.2f;
  int count = 12;
  float lifetime = 0.45f;
  float speed = 2.5f;
  float size = 0.2f;
  float gravity = 0.0f;
  Color color = Color::white;
};

// A one-shot burst at the moment the object becomes active, fading out.
ParticleSystem* AddBurst(engine::GameObject& object, const Burst& burst, uint32_t seed) {
  auto* particles = object.AddComponent<ParticleSystem>();
  // All particles leave at the start, so one lifetime is also the length of the whole effect.
  particles->main.duration = burst.lifetime;
  particles->main.loop = false;
  particles->main.startLifetime = burst.lifetime;
  particles->main.startSpeed = burst.speed;
  particles->main.startSize = burst.size;
  particles->main.startColor = burst.color;
  particles->main.gravityModifier = burst.gravity;
  // In world space the sparks already in flight stay behind if the object moves.
  particles->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  particles->main.playOnAwake = true;
  // The cap equals the burst, so every particle fits and none is reserved in vain. Both use the
  // same count and have to change together.
  particles->main.maxParticles = burst.count;
  particles->emission.rateOverTime = 0.0f;
  particles->emission.bursts = {ParticleSystem::Burst{0.0f, burst.count, 1, 0.01f}};
  particles->shape.shapeType = burst.shape;
  particles->shape.radius = burst.radius;
  // A circle emits from its rim alone, which gives a clean ring; the other shapes fill their
  // volume.
  particles->shape.radiusThickness = burst.shape == ParticleSystem::ShapeType::Circle ? 0.0f : 1.0f;
  particles->colorOverLifetime.enabled = true;
  // White with falling alpha: the fade leaves the hue to the start colour.
  particles->colorOverLifetime.color = engine::Gradient(Color::white, Color(1.0f, 1.0f, 1.0f, 0.0f));
  particles->randomSeed = seed;
  return particles;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points out a new
// effect type. None keeps the plain defaults.
Burst EffectLook(BattleFX type) {
  Burst burst;
  switch (type) {
    case BattleFX::CollectPoint:
      burst.shape = ParticleSystem::ShapeType::Hemisphere;
      burst.count = 10;
      burst.gravity = 0.4f;
      burst.color = Color(1.0f, 0.86f, 0.25f);
      break;
    case BattleFX::BattleLevelUpgrade:
      burst.shape = ParticleSystem::ShapeType::Circle;
      burst.radius = 0.6f;
      burst.count = 24;
      burst.speed = 3.0f;
      burst.size = 0.25f;
      burst.color = Color(0.35f, 0.75f, 1.0f);
      break;
    case BattleFX::BattleCharacterLevelUpgrade:
      burst.shape = ParticleSystem::ShapeType::Circle;
      burst.radius = 0.9f;
      burst.count = 36;
      burst.speed = 4.0f;
      burst.size = 0.32f;
      burst.color = Color(1.0f, 0.8f, 0.15f);
      break;
    case BattleFX::Elimination:
      burst.count = 30;
      burst.speed = 5.0f;
      burst.size = 0.3f;
      burst.gravity = 0.6f;
      burst.color = Color(0.95f, 0.2f, 0.2f);
      break;
    case BattleFX::None: break;
  }
  return burst;
}

// None has no prefab and is left out. A new effect needs an entry here, a look in EffectLook and a
// place in the content check's own list.
constexpr std::array<BattleFX, 4> battleEffects = {BattleFX::CollectPoint, BattleFX::BattleLevelUpgrade,
                                                   BattleFX::BattleCharacterLevelUpgrade, BattleFX::Elimination};

}  // namespace

std::string BattleEffectPath(BattleFX type) { return "Effects/" + ToString(type); }

void RegisterBattleEffects() {
  for (BattleFX type : battleEffects) {
    const Burst look = EffectLook(type);
    const auto seed = static_cast<uint32_t>(type);
    engine::Resources::Register(BattleEffectPath(type),
                                std::make_shared<engine::Prefab>(ToString(type), [look, seed](engine::GameObject& root) {
                                  AddBurst(root, look, seed);
                                }));
  }
}

// Gives one entry per setting, in the same order. An effect whose path finds no prefab still gets
// its entry, so the list keeps its length.
std::vector<FxData> BattleEffectData(const std::vector<EffectSettings>& effects) {
  std::vector<FxData> data;
  for (const EffectSettings& effect : effects) {
    FxData entry;
    entry.type = static_cast<BattleFX>(effect.type);
    entry.fxPrefab = engine::Resources::Load(effect.fxPrefab);
    entry.preheatCount = effect.preheatCount;
    data.push_back(entry);
  }
  return data;
}

std::shared_ptr<engine::Prefab> MakeAnimalEliminationEffect() {
  return std::make_shared<engine::Prefab>("EliminateFx", [](engine::GameObject& root) {
    Burst puff;
    puff.count = 14;
    // Slower but longer-lived than the red burst: leaving gravity aside, a feather drifts about
    // 1.6 × 0.8 = 1.3 units, a spark of Elimination 5 × 0.45 = 2.25.
    puff.lifetime = 0.8f;
    puff.speed = 1.6f;
    puff.size = 0.16f;
    puff.gravity = 0.15f;
    puff.color = Color(0.97f, 0.96f, 0.92f);
    AddBurst(root, puff, 5);
  });
}

void BuildPlayerUpgradeEffect(engine::GameObject& object) {
  auto* particles = object.AddComponent<ParticleSystem>();
  particles->main.duration = 1.0f;
  particles->main.loop = true;
  particles->main.startLifetime = 0.6f;
  particles->main.startSpeed = 0.6f;
  particles->main.startSize = 0.24f;
  particles->main.startColor = Color(1.0f, 0.85f, 0.3f);
  particles->main.playOnAwake = true;
  particles->main.maxParticles = 60;
  // 80 sparks a second living 0.6 s make about 48 at a time, under the cap of 60.
  particles->emission.rateOverTime = 80.0f;
  particles->shape.shapeType = ParticleSystem::ShapeType::Circle;
  particles->shape.radius = 1.1f;
  particles->shape.radiusThickness = 0.0f;
  particles->shape.arcMode = ParticleSystem::ArcMode::Loop;
  particles->shape.arcSpeed = 1.5f;
  particles->colorOverLifetime.enabled = true;
  particles->colorOverLifetime.color = engine::Gradient(Color::white, Color(1.0f, 1.0f, 1.0f, 0.0f));
}

}  // namespace Orvik
