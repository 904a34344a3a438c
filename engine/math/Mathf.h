/*
 * Stateless scalar maths that the vector and quaternion helpers build on. Clamp01 bounds the blend
 * factors, and Repeat gives PingPong and DeltaAngle their wrapping. LerpAngle and MoveTowardsAngle
 * take degrees and go the short way round through DeltaAngle, while Sin, Cos and Atan2 work in
 * radians. Angles from those two aren't wrapped back, so they can pass 360 or drop below 0.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers with the usual game-engine meanings.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  // The smallest positive float, not a comparison tolerance; Approximately serves for that.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  // NaN fails both comparisons and comes out unchanged.
  static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
  static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
  // t is clamped to [0, 1].
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
  // Returns the target itself once within reach, so repeated calls land on it exactly. A negative
  // maxDelta moves away from it.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // Equal within a tolerance scaled to the magnitudes.
  static bool Approximately(float a, float b) {
    // At 1000 the tolerance is 0.001; the fixed floor takes over near zero, where the scaled one
    // would shrink to nothing.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
  }
  // 1 for zero or positive, -1 for negative.
  static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
  static float Abs(float value) { return std::fabs(value); }
  static int Abs(int value) { return value < 0 ? -value : value; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float value) { return std::sqrt(value); }
  static float Pow(float value, float power) { return std::pow(value, power); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float value) { return std::floor(value); }
  static float Ceil(float value) { return std::ceil(value); }
  // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
  static float Round(float value) { return std::nearbyint(value); }
  static int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
  // floor rounds down where a bare cast would cut towards zero: -0.5 gives -1, not 0.
  static int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
  static int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
  // Wraps value into [0, length).
  static float Repeat(float value, float length) {
    // Using floor carries negatives up: -30 with length 360 gives 330. The clamp catches rounding
    // that would land just outside the range.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
  }
  static float PingPong(float value, float length) {
    // With length 3 the period is 6: value 4 gives 3 - |4 - 3| = 2, on the way back down.
    const float t = Repeat(value, length * 2.0f);
    return length - std::fabs(t - length);
  }
  // The shortest signed difference from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    // 350 to 10 is -340, wrapped to 20; 10 to 350 is 340, brought down to -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aiming at current + delta rather than target keeps to the short way: from 350 to 10 by 5
    // this heads for 370 and gives 355.
    return MoveTowards(current, current + delta, maxDelta);
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // This cubic is flat at both ends, so the blend eases in and out: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
};

}  // namespace engine
