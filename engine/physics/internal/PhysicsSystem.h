#pragma once

#include <memory>

#include "engine/core/SceneSystem.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

// engine/physics/internal/ holds the physics library's own parts (this
// system, the contact tracker, the block pool, the ray candidates): nothing
// outside engine/physics includes them but its white-box tests and the
// benchmarks that time the step itself. Game code uses Physics, Rigidbody and
// the colliders.

namespace engine {

class Collider;
class Component;
class Rigidbody;
class Scene;
struct RaycastHit;
namespace detail {
struct PhysicsSettings;
}

// The simulation behind Physics, Rigidbody and the colliders of one World,
// holding the active and enabled physics components of its scene, with the
// World's gravity, layer matrix and query settings. Components register through
// their system hooks; the world is brought up to date lazily: before each
// step and before each query, so colliders made this frame are found at
// once.
//
// Each fixed step: pending changes are applied and moved Transforms picked
// up, the world steps exactly dt, dynamic bodies write their pose back,
// then the touching pairs are compared with the previous step's and the
// callbacks go out, ordered by the colliders' instance ids.
class PhysicsSystem : public SceneSystem {
 public:
  static constexpr World::Stage kStage = World::Stage::Physics;
  static constexpr uint8_t kPhases = World::kFixedStep;

  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;
  // The current World's (made if needed), or null with no current scene.
  static PhysicsSystem* current();
  // The system of the component's scene (made if needed), or null outside
  // any scene; Existing does not make it.
  static PhysicsSystem* Of(const Component& component);
  static PhysicsSystem* Existing(const Component& component);

  // Gravity, layer matrix, queries and triggers: read by the simulation;
  // after changing gravity or the matrix call GravityChanged or
  // LayerMatrixChanged.
  detail::PhysicsSettings& settings();

  void FixedStep(float dt) override;

  // Registry calls, made by the components' hooks and setters.
  void ColliderEnabled(Collider& collider);
  void ColliderDisabled(Collider& collider);
  void ColliderChanged(Collider& collider, bool triggerChanged);
  void ColliderDestroyed(Collider& collider);
  void RigidbodyEnabled(Rigidbody& body);
  void RigidbodyDisabled(Rigidbody& body);
  void RigidbodyChanged(Rigidbody& body);
  void RigidbodyDestroyed(Rigidbody& body);

  // Queries and settings behind Physics.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               RaycastHit* hit);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                  int layerMask, RaycastHit* hit);
  void SyncTransforms();
  void LayerMatrixChanged();
  void GravityChanged();

  // For benchmarks and frame reports: the time spent inside the physics
  // library's own step (not the transform sync or the contact callbacks
  // around it), summed over the fixed steps since measuring was switched on.
  // Off by default: measuring reads a monotonic clock twice a step.
  void MeasureWorldSteps(bool on);
  double measuredWorldStepSeconds() const;
  int measuredWorldSteps() const;

  // For tests and diagnostics: registered components and touching pairs.
  int colliderCount() const;
  int rigidbodyCount() const;
  int touchingPairCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
