#pragma once

#include "engine/math/Math.h"

namespace engine {

// Rotation helpers in the engine's convention (left-handed, +z forward,
// +y up, degrees). Rotating a vector is `q * v`; composing is `a * b`
// (b first, then a).
struct Quaternions {
  static Quaternion identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

  // Rotation by z degrees about z, then x about x, then y about y.
  static Quaternion Euler(const Vector3& degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
  // The Euler angles (degrees, each in [0, 360)) that Euler turns back into q.
  static Vector3 EulerAngles(const Quaternion& q);

  // Rotation about the axis (normalised here) by the angle in degrees.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Turns +z to forward with +y as close to up as possible. A zero forward
  // gives identity; a forward along up turns +z straight onto it.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));
  // The shortest rotation turning direction `from` onto `to`.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // Spherical interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  // Turns from towards to by at most maxDegrees.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

  static Quaternion Inverse(const Quaternion& q);
  static Quaternion Normalize(const Quaternion& q);
  static float Dot(const Quaternion& a, const Quaternion& b);
  // The angle in degrees between two rotations (0..180).
  static float Angle(const Quaternion& a, const Quaternion& b);
};

}  // namespace engine
