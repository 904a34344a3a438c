/*
 * Animates an animal and moves it away from its chaser. Escape stores the chaser, frees the
 * physics body and enters Run; FixedUpdate then steers by the chaser's position until the shore
 * probe meets the sea. State changes go through one setter, which does the work of entering the
 * state and then files the animal with the manager. AddBody attaches a model and takes the
 * measurements that let Update skip animals off screen; RemoveBody gives the model back, so root
 * and model are pooled separately.
 */
#include "game/battle/world/Collectible.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/geometry/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/geometry/GeometryUtility.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/Island.h"
#include "game/core/Config.h"

namespace Orvik {

namespace {

const engine::Vector3 kUp(0.0f, 1.0f, 0.0f);

// Locked while the animal flees: it slides horizontally and turns about the
// vertical axis only.
constexpr engine::RigidbodyConstraints kFreeToFlee = engine::RigidbodyConstraints::FreezePositionY |
                                                     engine::RigidbodyConstraints::FreezeRotationX |
                                                     engine::RigidbodyConstraints::FreezeRotationZ;

// The main camera, looked up once a frame of the animals' World: every
// animal asks for it.
struct MainCameraCache {
  uint64_t tick = 0;
  engine::Ref<engine::Camera> camera;
};

const engine::Camera* MainCameraThisFrame(engine::World& world) {
  MainCameraCache& cache = world.Local<MainCameraCache>();
  // The handle is tested as well as the tick, so a camera destroyed during the frame is looked up
  // again and an empty cache does not pass for a filled one.
  if (cache.tick != world.tickSerial() || !cache.camera) {
    cache.tick = world.tickSerial();
    cache.camera = engine::Camera::main();
  }
  return cache.camera.get();
}

// The clamp-and-reverse rule of the hop and breathing timers: a timer past 1
// is pulled back to 1 and turns down, one below 0 to 0 and turns up.
void Bounce(float& timer, float& direction) {
  // Update clamps first and steps afterwards, so a timer can overshoot by one step: 1.04 shows for
  // one frame, then becomes 1 and falls.
  if (timer > 1.0f) {
    timer = 1.0f;
    direction = -1.0f;
  } else if (timer < 0.0f) {
    timer = 0.0f;
    direction = 1.0f;
  }
}

}  // namespace

CollectibleManager* Collectible::manager() const { return CollectibleManager::Instance; }

void Collectible::Awake() {
  rigidBody = GetComponent<engine::Rigidbody>();
  // Layer names are fixed for the run: look them up once, not every step.
  _shoreProbeMask = engine::LayerMask::GetMask({"Sea", "Island"});
}

void Collectible::Start() {
  rigidBody = GetComponent<engine::Rigidbody>();
  Stop();
}

// The same value returns before any work, so one change is not handled twice. Die stays set in the
// pool, which makes the Idle of the next spawn a real change.
void Collectible::state(Character::State value) {
  if (value == _state) return;
  _state = value;
  switch (value) {
    case Character::State::Die:
      Stop();
      gameObject()->SetActive(false);
      // The model goes back while type still names its pool list, and the root enters the pool
      // bare; AddBody skips a root that still holds a body.
      RemoveBody();
      if (manager() != nullptr) manager()->PoolCollectible(this);
      chaser = nullptr;
      break;
    case Character::State::Run:
      // Clears the idle swing, so the model looks along the body's forward axis, which FixedUpdate
      // turns away from the chaser.
      if (asset != nullptr) asset->localRotation(engine::Quaternions::identity());
      break;
    case Character::State::Idle:
      Stop();
      break;
    default:
      break;
  }
  // After Die this files the animal in neither list; PoolCollectible has already taken it out of
  // both.
  if (manager() != nullptr) manager()->RegisterAction(this);
}

void Collectible::isFrozen(bool value) {
  if (rigidBody == nullptr) return;
  rigidBody->constraints(value ? engine::RigidbodyConstraints::FreezeAll : kFreeToFlee);
}

// For an animal already fleeing only the chaser changes. canRun is not looked at here; FixedUpdate
// checks it and holds the animal still.
void Collectible::Escape(engine::Transform* chaserNode) {
  chaser = chaserNode;
  isFrozen(false);
  state(Character::State::Run);
}

void Collectible::StopEscaping() {
  state(Character::State::Idle);
  isFrozen(true);
  chaser = nullptr;
}

// The change to Die leaves _currentIsland alone, so the island can still be told afterwards.
void Collectible::WasCollected() {
  state(Character::State::Die);
  if (_currentIsland != nullptr) _currentIsland->UnregisterCollectible(this);
}

void Collectible::AddBody() {
  if (body || manager() == nullptr) return;
  engine::GameObject* model = manager()->GetBody(type, true);
  if (model == nullptr) return;
  body = model;
  model->transform()->SetParent(transform());
  model->transform()->localPosition(engine::Vector3(0.0f));

  asset = model->transform()->childCount() > 0 ? model->transform()->GetChild(0) : nullptr;
  assetRenderer = nullptr;
  if (asset != nullptr && asset->childCount() > 0) {
    assetRenderer = asset->GetChild(0)->GetComponent<engine::MeshRenderer>();
  }

  // Random start values keep animals spawned together from moving in step. The target lies 15 to
  // 30 degrees past the start and may exceed 360, for example 350 + 20 = 370.
  assetInitialRotation = engine::Random::Range(0.0f, 360.0f);
  assetTargetRotation = assetInitialRotation + engine::Random::Range(15.0f, 30.0f);
  assetRotationTimer = engine::Random::Range(0.0f, 0.5f);
  assetRotationDir = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  assetRotationSpeed = engine::Random::Range(0.5f, 1.0f);
  assetScaleTimer = engine::Random::Range(0.0f, 0.5f);
  assetScaleDir = 1.0f;
  assetJumpTimer = 0.0f;
  assetJumpDir = 1.0f;

  if (asset != nullptr) asset->localRotation(engine::Quaternions::AngleAxis(assetInitialRotation, kUp));
  model->SetActive(true);
  // Comes last because it reads the renderer's bounds relative to the root, so the model must be
  // attached and in place.
  MeasureOnScreenBall();
}

void Collectible::MeasureOnScreenBall() {
  _assetLayerBit = 0;
  if (assetRenderer == nullptr) return;
  const int layer = assetRenderer->gameObject()->layer();
  // Shifting a 32-bit value by 32 or more is undefined, so a layer outside 0 to 31 leaves the bit
  // 0 and IsOnScreen answers false.
  if (layer >= 0 && layer <= 31) _assetLayerBit = 1u << layer;

  const engine::Bounds drawn = assetRenderer->bounds();
  const engine::Vector3 offset = drawn.center - transform()->position();
  const float aside = std::sqrt(offset.x * offset.x + offset.z * offset.z);
  // Turning about the vertical axis through the root sweeps the box around a
  // circle of radius `aside`; the breathing stretches it up to a tenth
  // taller and the hop lifts it by 0.05 at most.
  _onScreenHeight = offset.y;
  // With an offset of (0.3, 0.5, 0.4) and extents of length 0.5, aside is 0.5 and the radius (0.5
  // + 0.5 + 0.5) * 1.1 + 0.1 = 1.75.
  _onScreenRadius = (aside + engine::Magnitude(drawn.extents) + std::fabs(offset.y)) * 1.1f + 0.1f;
}

bool Collectible::IsOnScreen() const {
  engine::Scene* scene = gameObject()->scene();
  const engine::Camera* camera = scene != nullptr ? MainCameraThisFrame(scene->world()) : nullptr;
  if (camera == nullptr || (static_cast<uint32_t>(camera->cullingMask) & _assetLayerBit) == 0) return false;
  const engine::Vector3 center = transform()->position() + engine::Vector3(0.0f, _onScreenHeight, 0.0f);
  return engine::GeometryUtility::TestPlanesSphere(camera->frustumPlanes(), center, _onScreenRadius);
}

// The type must not change while a model is attached, since it picks the pool list here. The
// fields are emptied before the hand-over, so no pointer into the model stays behind.
void Collectible::RemoveBody() {
  engine::GameObject* model = body.get();
  body = nullptr;
  asset = nullptr;
  assetRenderer = nullptr;
  if (model != nullptr && manager() != nullptr) manager()->PoolBody(type, model);
}

void Collectible::Stop() {
  if (rigidBody == nullptr) return;
  rigidBody->velocity(engine::Vector3(0.0f));
  rigidBody->angularVelocity(engine::Vector3(0.0f));
}

void Collectible::Update() {
  // The body's handle is checked last: off screen, the root's position is
  // all an animal reads.
  if (asset == nullptr || assetRenderer == nullptr || !IsOnScreen() || !body) return;
  const float dt = engine::Time::deltaTime();

  if (_state == Character::State::Run) {
    Bounce(assetJumpTimer, assetJumpDir);
    // At 10 per second the hop takes about 0.1 s up and 0.1 s down.
    assetJumpTimer += dt * assetJumpDir * 10.0f;
    asset->localPosition(engine::Vector3(0.0f, 0.05f * assetJumpTimer, 0.0f));
  } else if (_state == Character::State::Idle) {
    assetRotationTimer += dt * assetRotationDir * assetRotationSpeed;
    if (assetRotationTimer == 0.0f || std::fabs(assetRotationTimer) >= 1.25f) assetRotationDir = -assetRotationDir;
    // Between 1 and 1.25 the last pose is held, a short rest at the end of the swing.
    if (std::fabs(assetRotationTimer) <= 1.0f) {
      // DeltaAngle copes with a target past 360: 350 to 370 gives 20 degrees, so a timer of 0.5
      // turns the model by 10.
      const float swing = engine::Mathf::DeltaAngle(assetInitialRotation, assetTargetRotation);
      asset->localRotation(engine::Quaternions::AngleAxis(assetRotationTimer * swing, kUp));
    }
  }

  Bounce(assetScaleTimer, assetScaleDir);
  // At 5 per second the height grows from 1 to 1.1 in about 0.2 s and shrinks back as fast.
  assetScaleTimer += dt * assetScaleDir * 5.0f;
  asset->localScale(engine::Vector3(1.0f, 1.0f + 0.1f * assetScaleTimer, 1.0f));
}

void Collectible::FixedUpdate() {
  if (!Config::isBattleActive() || _state != Character::State::Run) return;

  if (chaser && canRun) {
    const engine::Vector3 position = transform()->position();
    const engine::Vector3 away = engine::Normalized(position - chaser->position());
    const float speed = manager() != nullptr ? manager()->GetSpeed(type) : 0.0f;
    // The speed is scaled by the step length: a step of 0.02 s gives a factor of 1.2, so a speed
    // of 2 becomes 2.4 units per second.
    if (rigidBody != nullptr) rigidBody->velocity(away * speed * 60.0f * engine::Time::fixedDeltaTime());
    // Right on top of the chaser there is no direction to face, so the model keeps its old one.
    if (engine::SqrMagnitude(away) >= 1e-10f && body) body->transform()->forward(away);

    // Half a unit ahead over the sea: the animal stops at the shore for good.
    engine::RaycastHit hit;
    // The ray starts 4 above the animal's height and is 8 long, so it ends 4 below. The nearest
    // hit decides, so ground lying over the sea counts as ground.
    const engine::Vector3 probe = position + 0.5f * away + 4.0f * kUp;
    if (engine::Physics::Raycast(probe, -kUp, hit, 8.0f, _shoreProbeMask) && hit.collider != nullptr &&
        hit.collider->CompareTag("Sea")) {
      canRun = false;
      chaser = nullptr;
      Stop();
    }
    return;
  }

  // Reached when the chaser is gone or the shore has ended the flight: motion left over, such as
  // from a push, is cleared.
  if (rigidBody != nullptr && engine::SqrMagnitude(rigidBody->velocity()) > 0.0f) Stop();
}

}  // namespace Orvik
