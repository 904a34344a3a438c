/*
 * Keeps keyframes in time order and evaluates a cubic between the two around a given time. Linear,
 * Smooth and the list constructor all insert through AddKey, which keeps the order that the slopes
 * in Linear and the binary search in Evaluate depend on.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

void AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                                   [](float time, const Keyframe& k) { return time < k.time; });
  _keys.insert(at, key);
}

AnimationCurve AnimationCurve::Linear(std::initializer_list<Vector2> points) {
  AnimationCurve curve;
  for (const Vector2& p : points) curve.AddKey(Keyframe{p.x, p.y, 0.0f, 0.0f});
  // Each key leaves with the slope of the segment to its right and arrives
  // with the slope of the one to its left, so every segment is a line.
  auto& keys = curve._keys;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const float span = keys[i + 1].time - keys[i].time;
    // Points (0, 1) and (0.5, 2) give a slope of 1 / 0.5 = 2. Two keys at the same time have no
    // span and get 0 instead of a division by zero.
    const float slope = span > 0.0f ? (keys[i + 1].value - keys[i].value) / span : 0.0f;
    keys[i].outTangent = slope;
    keys[i + 1].inTangent = slope;
  }
  return curve;
}

AnimationCurve AnimationCurve::Smooth(std::initializer_list<Vector2> points) {
  AnimationCurve curve;
  for (const Vector2& p : points) curve.AddKey(Keyframe{p.x, p.y, 0.0f, 0.0f});
  return curve;
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (!(time > _keys.front().time)) return _keys.front().value;  // also NaN
  if (time >= _keys.back().time) return _keys.back().value;
  // The time is now strictly between the first and last key, so next has a key before it and is
  // not end().
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  if (!(span > 0.0f)) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes per unit of time, so span scales them to the 0..1 range of s. Halfway
  // between level keys 1 and 1.2 the value weights are 0.5 each, giving 1.1.
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
         (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace engine
