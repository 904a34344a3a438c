/*
 * Forwards the static Physics calls to the current World's physics system, which holds the
 * settings and does the casts. Calls that need a world go through Required, which logs an error
 * and returns null; setting reads go through SettingsOrDefaults, which falls back without a
 * message. Gravity and layer arguments are checked before the world is looked up, so a bad one is
 * reported even with no scene.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/internal/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

using detail::PhysicsSettings;

// The current World's physics, for a call that needs it: an error line
// naming the call when there is no current scene.
PhysicsSystem* Required(const char* call) {
  PhysicsSystem* system = PhysicsSystem::current();
  if (system == nullptr) Log::Error(std::string("Physics.") + call + ": no current scene; ignored");
  return system;
}

// The result may refer to the live settings of the current system, so callers read from it at once
// and do not keep it.
const PhysicsSettings& SettingsOrDefaults() {
  static const PhysicsSettings defaults;
  PhysicsSystem* system = PhysicsSystem::current();
  return system != nullptr ? system->settings() : defaults;
}

}  // namespace

Vector3 Physics::gravity() { return SettingsOrDefaults().gravity; }

void Physics::gravity(const Vector3& value) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) {
    Log::Error("Physics.gravity: the value must be finite; unchanged");
    return;
  }
  PhysicsSystem* system = Required("gravity");
  if (system == nullptr) return;
  // Stored first, so the new value is in place when GravityChanged runs.
  system->settings().gravity = value;
  system->GravityChanged();
}

bool Physics::queriesHitTriggers() { return SettingsOrDefaults().queriesHitTriggers; }
void Physics::queriesHitTriggers(bool value) {
  if (PhysicsSystem* system = Required("queriesHitTriggers")) system->settings().queriesHitTriggers = value;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!PhysicsSettings::ValidLayer(a) || !PhysicsSettings::ValidLayer(b)) {
    Log::Error("Physics.IgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(a) + " and " +
               std::to_string(b) + ")");
    return;
  }
  PhysicsSystem* system = Required("IgnoreLayerCollision");
  if (system == nullptr) return;
  // Each pair is held twice, so the order of the layers does not matter: ignoring 3 and 5 clears
  // bit 5 of row 3 and bit 3 of row 5. Both rows must be changed together.
  auto& rows = system->settings().collides;
  const uint32_t before = rows[a];
  if (ignore) {
    rows[a] &= ~(1u << b);
    rows[b] &= ~(1u << a);
  } else {
    rows[a] |= 1u << b;
    rows[b] |= 1u << a;
  }
  // With the two rows kept in step, comparing row a is enough; a call that changes nothing sends
  // no notice.
  if (rows[a] != before) system->LayerMatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (!PhysicsSettings::ValidLayer(a) || !PhysicsSettings::ValidLayer(b)) {
    Log::Error("Physics.GetIgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(a) + " and " +
               std::to_string(b) + ")");
    // Without this return a bad layer would read as ignored, because LayersCollide answers false
    // for it.
    return false;
  }
  return !SettingsOrDefaults().LayersCollide(a, b);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  PhysicsSystem* system = Required("Raycast");
  // With no scene the cast is not made and hit keeps what the caller had in it.
  return system != nullptr && system->Raycast(origin, direction, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  PhysicsSystem* system = Required("Raycast");
  // The null stands for a caller that wants only a yes or no.
  return system != nullptr && system->Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask) {
  PhysicsSystem* system = Required("SphereCast");
  return system != nullptr && system->SphereCast(origin, radius, direction, maxDistance, layerMask, &hit);
}

void Physics::SyncTransforms() {
  if (PhysicsSystem* system = Required("SyncTransforms")) system->SyncTransforms();
}

// Looked up when called, not when the cast was made, so later re-parenting or disabling changes
// the answer; the collider must still exist.
Rigidbody* RaycastHit::rigidbody() const { return collider != nullptr ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
  if (collider == nullptr) return nullptr;
  Rigidbody* body = collider->attachedRigidbody();
  // A hit on a child collider of a compound body gives the body's Transform, not the child's.
  return body != nullptr ? body->transform() : collider->transform();
}

}  // namespace engine
