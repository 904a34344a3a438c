#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// One key of a curve: a value at a time, with the slopes the curve leaves
// the key with (outTangent) and arrives at it with (inTangent).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A value over time through keyframes, cubic between keys (Hermite, from
// the keys' tangents). Before the first key it holds the first value, after
// the last key the last value; an empty curve reads 0.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time.
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // Straight lines through the points (x = time, y = value).
  static AnimationCurve Linear(std::initializer_list<Vector2> points);
  // Through the points with level tangents: it eases out of each point and
  // into the next (a pulse 1 -> 1.2 -> 1 swells and settles smoothly).
  static AnimationCurve Smooth(std::initializer_list<Vector2> points);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return _keys; }
  // Adds a key, kept in time order (after any key at the same time).
  void AddKey(const Keyframe& key);
  // Time of the last key (0 when empty).
  float duration() const { return _keys.empty() ? 0.0f : _keys.back().time; }

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
