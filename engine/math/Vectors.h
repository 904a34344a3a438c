#pragma once

#include <cmath>

#include "engine/math/Math.h"
#include "engine/math/Mathf.h"

// Vector helpers as free functions in namespace engine, for Vector2 and Vector3.
namespace engine {

inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline float Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float SqrMagnitude(const Vector2& v) { return glm::dot(v, v); }
inline float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
inline float Magnitude(const Vector2& v) { return std::sqrt(SqrMagnitude(v)); }
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
inline float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }

// The unit vector; a vector of length 1e-5 or less gives zero.
inline Vector3 Normalized(const Vector3& v) {
  const float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector3(0.0f);
}
inline Vector2 Normalized(const Vector2& v) {
  const float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector2(0.0f);
}

// t is clamped to [0, 1].
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float distance = Magnitude(delta);
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}
inline Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  const Vector2 delta = target - current;
  const float distance = Magnitude(delta);
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}

// The unsigned angle in degrees (0..180); 0 when either vector is (near) zero.
inline float Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
inline float Angle(const Vector2& from, const Vector2& to) {
  const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
// Signed about `axis`: positive when turning from -> to is clockwise seen from
// the axis' tip in the left-handed frame (e.g. +z to +x about +y is +90).
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float angle = Angle(from, to);
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float sqr = SqrMagnitude(v);
  if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
  return v;
}
inline Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  const float sqr = SqrMagnitude(onNormal);
  if (sqr < 1e-15f) return Vector3(0.0f);
  return onNormal * (Dot(v, onNormal) / sqr);
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

}  // namespace engine
