#pragma once

#include <memory>

#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Scene;
struct RaycastHit;

// The simulation behind Physics, Rigidbody and the colliders. One world per
// process, holding the active and enabled physics components of whichever
// scene they live in (one scene runs at a time). Components register through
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
  static PhysicsSystem& Instance();
  // Adds the system to the scene (once); the components call it when they
  // become active.
  static void AttachTo(Scene& scene);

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
  // Frees the world if no component is registered (else keeps it), and
  // forgets every touching pair.
  void Reset();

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
  PhysicsSystem();
  ~PhysicsSystem() override;

  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
