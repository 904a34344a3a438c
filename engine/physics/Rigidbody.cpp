/*
 * Keeps a body's settings, velocities and summed forces on the component, and records in _changes
 * which of them the physics system has to pick up. Setters check the value, store it and call
 * MarkChanged; a refused value leaves the state as it was. Forces are only added up here, through
 * Accumulate, and are not turned into velocity. Position and rotation are not stored but read from
 * the Transform.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/physics/internal/PhysicsSystem.h"

namespace engine {
namespace {

Rigidbody& AsRigidbody(Behaviour& behaviour) { return static_cast<Rigidbody&>(behaviour); }

const SystemHooks kRigidbodyHooks{
    [](Behaviour& b) {
      if (PhysicsSystem* physics = PhysicsSystem::Of(b)) physics->RigidbodyEnabled(AsRigidbody(b));
    },
    [](Behaviour& b) {
      if (PhysicsSystem* physics = PhysicsSystem::Existing(b)) physics->RigidbodyDisabled(AsRigidbody(b));
    },
    [](Behaviour& b) {
      if (PhysicsSystem* physics = PhysicsSystem::Existing(b)) physics->RigidbodyDestroyed(AsRigidbody(b));
    },
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::Rigidbody() { SetSystemHooks(kRigidbodyHooks); }

Rigidbody::~Rigidbody() {
  // No record means the simulation holds nothing for this body.
  if (_record == nullptr) return;
  if (PhysicsSystem* physics = PhysicsSystem::Existing(*this)) physics->RigidbodyDestroyed(*this);
}

void Rigidbody::MarkChanged(uint32_t change) {
  // Bits are added, so several changes before a step do not replace one another. They are set even
  // when no system is found, which keeps the change noted on the component.
  _changes |= change;
  if (PhysicsSystem* physics = PhysicsSystem::Of(*this)) physics->RigidbodyChanged(*this);
}

// Gives 1 for a free axis and 0 for a frozen one, to multiply motion by: with FreezePositionY, (1,
// 2, 3) becomes (1, 0, 3).
Vector3 Rigidbody::LinearFactor() const {
  return Vector3(HasConstraint(_constraints, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                 HasConstraint(_constraints, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                 HasConstraint(_constraints, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
}

Vector3 Rigidbody::AngularFactor() const {
  return Vector3(HasConstraint(_constraints, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                 HasConstraint(_constraints, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                 HasConstraint(_constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
}

void Rigidbody::velocity(const Vector3& value) {
  if (!Finite(value)) {
    Log::Error("Rigidbody " + name() + ": velocity must be finite; unchanged");
    return;
  }
  // Frozen axes are zeroed before the store, so a setter cannot bring back motion that the
  // constraints rule out.
  _velocity = value * LinearFactor();
  MarkChanged(kVelocity);
}

void Rigidbody::angularVelocity(const Vector3& value) {
  if (!Finite(value)) {
    Log::Error("Rigidbody " + name() + ": angularVelocity must be finite; unchanged");
    return;
  }
  _angularVelocity = value * AngularFactor();
  MarkChanged(kAngularVelocity);
}

void Rigidbody::mass(float value) {
  // Zero is refused here, though the drags accept it. Accumulate multiplies by the mass, so a NaN
  // would spread into the force sums.
  if (!std::isfinite(value) || value <= 0.0f) {
    Log::Error("Rigidbody " + name() + ": mass must be positive and finite (got " + std::to_string(value) +
               "); unchanged");
    return;
  }
  _mass = value;
  MarkChanged(kSettings);
}

void Rigidbody::drag(float value) {
  if (!std::isfinite(value) || value < 0.0f) {
    Log::Error("Rigidbody " + name() + ": drag must be 0 or more (got " + std::to_string(value) + "); unchanged");
    return;
  }
  _drag = value;
  MarkChanged(kSettings);
}

void Rigidbody::angularDrag(float value) {
  if (!std::isfinite(value) || value < 0.0f) {
    Log::Error("Rigidbody " + name() + ": angularDrag must be 0 or more (got " + std::to_string(value) +
               "); unchanged");
    return;
  }
  _angularDrag = value;
  MarkChanged(kSettings);
}

void Rigidbody::useGravity(bool value) {
  if (_useGravity == value) return;
  _useGravity = value;
  MarkChanged(kSettings);
}

void Rigidbody::isKinematic(bool value) {
  if (_isKinematic == value) return;
  _isKinematic = value;
  MarkChanged(kKinematic);
}

void Rigidbody::constraints(RigidbodyConstraints value) {
  // Bits outside FreezeAll are dropped before the comparison, so a value that differs only in
  // those counts as unchanged.
  value = value & RigidbodyConstraints::FreezeAll;
  if (_constraints == value) return;
  _constraints = value;
  // Freezing an axis also removes the motion it already had, and unfreezing does not restore it.
  // The velocity bits are marked along with the settings for this reason.
  _velocity *= LinearFactor();
  _angularVelocity *= AngularFactor();
  MarkChanged(kSettings | kVelocity | kAngularVelocity);
}

// Read from the Transform on each call, so a move shows at once, before any physics step.
Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

// Both parts are checked before either is added, so a bad torque cannot leave half a force behind.
// Forces and impulses have separate sums because a force acts over time and an impulse at once.
void Rigidbody::Accumulate(const Vector3& linear, const Vector3& angular, ForceMode mode) {
  if (!Finite(linear) || !Finite(angular)) {
    Log::Error("Rigidbody " + name() + ": a force must be finite; ignored");
    return;
  }
  switch (mode) {
    case ForceMode::Force:
      _force += linear;
      _torque += angular;
      break;
    case ForceMode::Acceleration:
      // Acceleration is turned into a force so it can share the sum: 3 on a mass of 2 adds 6. The
      // mass at the time of the call counts; changing it later does not rescale what was added.
      _force += linear * _mass;
      _torque += angular * _mass;
      break;
    case ForceMode::Impulse:
      _impulse += linear;
      _angularImpulse += angular;
      break;
    case ForceMode::VelocityChange:
      _impulse += linear * _mass;
      _angularImpulse += angular * _mass;
      break;
    // Returns before the body is woken or marked, so an unknown mode has no effect.
    default:
      ORVIK_CHECK(false, "Rigidbody " + name() + ": unknown force mode; ignored");
      return;
  }
  // Every accepted call clears the sleep flag, even one with a zero force.
  _sleeping = false;
  MarkChanged(kForces);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) { Accumulate(force, Vector3(0.0f), mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) { Accumulate(Vector3(0.0f), torque, mode); }

// The offset crossed with the force gives the torque: (0, 0, 1) applied at offset (1, 0, 0) gives
// (0, -1, 0), and a push straight through the origin gives none. A point that is not finite makes
// the product so too, and Accumulate then refuses the whole call.
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode) {
  // The body turns about its own origin (its Transform's position).
  Accumulate(force, Cross(point - transform()->position(), force), mode);
}

void Rigidbody::WakeUp() {
  _sleeping = false;
  MarkChanged(kWake);
}

// Clears both velocities as well as setting the flag, so the component does not keep the old
// motion for a later WakeUp.
void Rigidbody::Sleep() {
  _velocity = Vector3(0.0f);
  _angularVelocity = Vector3(0.0f);
  _sleeping = true;
  MarkChanged(kSleep);
}

}  // namespace engine
