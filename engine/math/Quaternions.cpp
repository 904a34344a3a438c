/*
 * Builds, blends and measures rotations, with degrees at the interface and radians inside glm. A
 * zero axis or direction is caught before it is normalised and gives identity. Since q and -q are
 * the same rotation, the blends flip one end when the dot product is negative, and Angle takes its
 * absolute value. Slerp and RotateTowards both work out a t and leave the rest to SlerpUnclamped.
 */
#include "engine/math/Quaternions.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"

namespace engine {

namespace {
float WrapDegrees(float degrees) {
  // fmod returns an angle already inside (-360, 360) unchanged; skipping it
  // there saves a slow library call on every Euler read.
  float wrapped = std::fabs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f);
  // A tiny negative such as -1e-6 plus 360 rounds to exactly 360; the next line brings that back
  // to 0 and keeps 360 out of the results.
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}
}  // namespace

Quaternion Quaternions::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unit = Normalized(axis);
  // Normalized gives an exact zero for very short axes, so an equality test is enough.
  if (unit == Vector3(0.0f)) return identity();
  return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

Quaternion Quaternions::Euler(const Vector3& degrees) {
  // The axes are unit already: AngleAxis would normalize them to themselves.
  const Vector3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
  return glm::angleAxis(degrees.y * Mathf::Deg2Rad, y) * glm::angleAxis(degrees.x * Mathf::Deg2Rad, x) *
         glm::angleAxis(degrees.z * Mathf::Deg2Rad, z);
}

Vector3 Quaternions::EulerAngles(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the sine just past 1, where asin returns NaN.
  const float sinX = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Near 90 degrees of x, y and z turn about the same axis, and the arguments of both atan2 calls
  // shrink towards zero with cos x.
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: put the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return Vector3(WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg));
}

Quaternion Quaternions::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = Normalized(forward);
  if (f == Vector3(0.0f)) return identity();
  Vector3 r = Cross(up, f);
  // Forward parallel to up leaves no right axis to normalise.
  if (SqrMagnitude(r) < 1e-12f) return FromToRotation(Vector3(0.0f, 0.0f, 1.0f), f);
  r = glm::normalize(r);
  const Vector3 u = Cross(f, r);
  glm::mat3 basis(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(basis));
}

Quaternion Quaternions::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = Normalized(from);
  const Vector3 b = Normalized(to);
  if (a == Vector3(0.0f) || b == Vector3(0.0f)) return identity();
  const float d = Mathf::Clamp(glm::dot(a, b), -1.0f, 1.0f);
  // Nearly equal directions have a cross product too short to give a reliable axis.
  if (d > 0.999999f) return identity();
  if (d < -0.999999f) {
    // Opposite: half a turn about any axis square to `a`.
    Vector3 axis = Cross(Vector3(1.0f, 0.0f, 0.0f), a);
    // When a lies along x the first cross product vanishes, so y is crossed instead.
    if (SqrMagnitude(axis) < 1e-6f) axis = Cross(Vector3(0.0f, 1.0f, 0.0f), a);
    return AngleAxis(180.0f, axis);
  }
  return glm::normalize(glm::angleAxis(std::acos(d), glm::normalize(Cross(a, b))));
}

Quaternion Quaternions::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion end = b;
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0.0f) {  // take the shorter arc
    end = -b;
    cosTheta = -cosTheta;
  }
  // For close rotations sin(theta) nears zero and the division below would lose precision; a
  // normalised straight blend is nearly the same there.
  if (cosTheta > 0.9995f) return glm::normalize(a + (end - a) * t);
  const float theta = std::acos(cosTheta);
  const float s = std::sin(theta);
  return glm::normalize((a * std::sin((1.0f - t) * theta) + end * std::sin(t * theta)) / s);
}

Quaternion Quaternions::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternions::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  const Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
  // Normalising the straight blend follows the same arc as Slerp, but the turning speed varies
  // along it.
  return glm::normalize(a + (end - a) * t);
}

Quaternion Quaternions::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // 90 degrees apart with maxDegrees 30 gives t = 1/3; the Min prevents overshooting.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternions::Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion Quaternions::Normalize(const Quaternion& q) { return glm::normalize(q); }

float Quaternions::Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }

float Quaternions::Angle(const Quaternion& a, const Quaternion& b) {
  const float d = Mathf::Min(std::fabs(glm::dot(a, b)), 1.0f);
  // For unit quaternions the dot product is the cosine of half the angle: 0.7071 gives 45, doubled
  // to 90. Rotations less than about 0.16 degrees apart read as exactly 0, which makes
  // RotateTowards snap to its target.
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

}  // namespace engine
