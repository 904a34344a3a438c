#include "engine/physics/Physics.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr int kLayerCount = 32;

struct Settings {
  std::array<uint32_t, kLayerCount> collides{};
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;

  Settings() { collides.fill(~0u); }
};

Settings& settings() {
  static Settings instance;
  return instance;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace

namespace detail {

uint32_t LayerCollisionMask(int layer) { return ValidLayer(layer) ? settings().collides[layer] : 0u; }

bool LayersCollide(int a, int b) { return ValidLayer(b) && ((LayerCollisionMask(a) >> b) & 1u) != 0; }

Vector3 WorldGravity() { return settings().gravity; }

bool QueriesHitTriggers() { return settings().queriesHitTriggers; }

}  // namespace detail

Vector3 Physics::gravity() { return settings().gravity; }

void Physics::gravity(const Vector3& value) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) {
    Log::Error("Physics.gravity: the value must be finite; unchanged");
    return;
  }
  settings().gravity = value;
  PhysicsSystem::Instance().GravityChanged();
}

bool Physics::queriesHitTriggers() { return settings().queriesHitTriggers; }
void Physics::queriesHitTriggers(bool value) { settings().queriesHitTriggers = value; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("Physics.IgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(a) + " and " +
               std::to_string(b) + ")");
    return;
  }
  auto& rows = settings().collides;
  const uint32_t before = rows[a];
  if (ignore) {
    rows[a] &= ~(1u << b);
    rows[b] &= ~(1u << a);
  } else {
    rows[a] |= 1u << b;
    rows[b] |= 1u << a;
  }
  if (rows[a] != before) PhysicsSystem::Instance().LayerMatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("Physics.GetIgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(a) + " and " +
               std::to_string(b) + ")");
    return false;
  }
  return !detail::LayersCollide(a, b);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  return PhysicsSystem::Instance().Raycast(origin, direction, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  return PhysicsSystem::Instance().Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask) {
  return PhysicsSystem::Instance().SphereCast(origin, radius, direction, maxDistance, layerMask, &hit);
}

void Physics::SyncTransforms() { PhysicsSystem::Instance().SyncTransforms(); }

void Physics::ResetStatics() {
  settings() = Settings();
  PhysicsSystem::Instance().Reset();
}

Rigidbody* RaycastHit::rigidbody() const { return collider != nullptr ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
  if (collider == nullptr) return nullptr;
  Rigidbody* body = collider->attachedRigidbody();
  return body != nullptr ? body->transform() : collider->transform();
}

}  // namespace engine
