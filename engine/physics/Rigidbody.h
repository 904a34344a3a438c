#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace engine {

namespace detail {
struct BodyRecord;
}  // namespace detail

// Axes a rigidbody may not move along or turn about. The values are bit
// flags that combine with |.
enum class RigidbodyConstraints : int32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int32_t>(a) & static_cast<int32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a | b; }
// True when every flag of `flags` is set in `value`.
constexpr bool HasConstraint(RigidbodyConstraints value, RigidbodyConstraints flags) {
  return (value & flags) == flags;
}

// How AddForce and its siblings read their vector: a force (newtons, over
// the next step) or an impulse, each with or without the mass.
enum class ForceMode : int32_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// A body moved by the physics step. It owns every enabled collider on its
// object and in its subtree down to the next rigidbody, as one compound
// shape (triggers and mesh or plane colliders ride along as their own
// objects). A dynamic body's step result is written to its Transform after
// each step; a kinematic body follows its Transform and pushes dynamic ones.
// Moving the Transform of either teleports the body at the next step.
//
// Velocities and forces are kept here and handed to the simulation at the
// next step: velocity() reads what was set or what the last step left.
// Becoming active again starts the body at rest.
class Rigidbody : public Behaviour {
 public:
  Vector3 velocity() const { return _velocity; }
  // Components along frozen position axes are dropped.
  void velocity(const Vector3& value);
  // Radians per second about each axis; frozen axes are dropped.
  Vector3 angularVelocity() const { return _angularVelocity; }
  void angularVelocity(const Vector3& value);

  float mass() const { return _mass; }
  // Positive and finite; anything else is refused with an error line.
  void mass(float value);
  float drag() const { return _drag; }
  void drag(float value);
  float angularDrag() const { return _angularDrag; }
  void angularDrag(float value);
  bool useGravity() const { return _useGravity; }
  void useGravity(bool value);
  bool isKinematic() const { return _isKinematic; }
  void isKinematic(bool value);
  // Frozen position axes map to a linear factor of 0, frozen rotation axes
  // to an angular factor of 0; the velocity along them is dropped at once.
  RigidbodyConstraints constraints() const { return _constraints; }
  void constraints(RigidbodyConstraints value);

  // The body's pose: its Transform's world position and rotation.
  Vector3 position() const;
  Quaternion rotation() const;

  // Applied at the next step; a kinematic body ignores them.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A force at a world point: the same push as AddForce plus the turn of
  // (point - body position) x force.
  void AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode = ForceMode::Force);

  // A body that has come to rest sleeps and costs nothing until something
  // touches it, it is moved or given a velocity or force.
  bool IsSleeping() const { return _sleeping; }
  void WakeUp();
  void Sleep();

  Rigidbody();
  ~Rigidbody() override;

 private:
  friend class PhysicsSystem;

  // What changed since the simulation last saw this body.
  enum Change : uint32_t {
    kVelocity = 1u << 0,
    kAngularVelocity = 1u << 1,
    kSettings = 1u << 2,  // mass, drag, gravity, constraints
    kKinematic = 1u << 3,
    kForces = 1u << 4,
    kWake = 1u << 5,
    kSleep = 1u << 6,
  };
  void MarkChanged(uint32_t change);
  Vector3 LinearFactor() const;
  Vector3 AngularFactor() const;
  // Scales a vector of the mode into an impulse (or force) and a flag.
  void Accumulate(const Vector3& linear, const Vector3& angular, ForceMode mode);

  Vector3 _velocity{0.0f};
  Vector3 _angularVelocity{0.0f};
  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  bool _sleeping = false;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;

  // Pending for the next step: continuous force and torque, and impulses.
  Vector3 _force{0.0f};
  Vector3 _torque{0.0f};
  Vector3 _impulse{0.0f};
  Vector3 _angularImpulse{0.0f};
  uint32_t _changes = 0;
  bool _queued = false;  // listed in the system's changed bodies

  detail::BodyRecord* _record = nullptr;  // the simulation's side, while it exists
};

}  // namespace engine
