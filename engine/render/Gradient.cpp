/*
 * Evaluates a colour gradient whose colour and alpha keys are kept in two separate lists. SetKeys
 * clamps and sorts both, and Evaluate relies on that order when it searches each list for the pair
 * of keys around the time.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {
namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The two keys around t and the fraction of the way from the first to the
// second; outside the keys both are the nearest key.
template <class Key>
void Span(const std::vector<Key>& keys, float t, size_t& from, size_t& to, float& fraction) {
  // Reads the front key at once, so callers must not pass an empty list.
  fraction = 0.0f;
  if (t <= keys.front().time) {
    from = to = 0;
    return;
  }
  if (t >= keys.back().time) {
    from = to = keys.size() - 1;
    return;
  }
  // With keys at 0, 0.5 and 1, t = 0.75 stops at to = 2, from = 1, fraction 0.5.
  to = 1;
  while (keys[to].time < t) ++to;
  from = to - 1;
  const float span = keys[to].time - keys[from].time;
  fraction = span > 0.0f ? (t - keys[from].time) / span : 1.0f;
}

}  // namespace

Gradient::Gradient(const Color& start, const Color& end) {
  SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  for (GradientColorKey& key : colorKeys) key.time = Clamp01(key.time);
  for (GradientAlphaKey& key : alphaKeys) key.time = Clamp01(key.time);
  const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  // Stable, so keys sharing a time keep the given order and make a hard step: the first holds up
  // to that time, the last just after it.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
  _colorKeys = std::move(colorKeys);
  _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  const float t = Clamp01(time);
  Color result(1.0f, 1.0f, 1.0f, 1.0f);

  size_t from = 0;
  size_t to = 0;
  float f = 0.0f;
  if (!_colorKeys.empty()) {
    Span(_colorKeys, t, from, to, f);
    const Color& a = _colorKeys[from].color;
    const Color& b = _colorKeys[to].color;
    result.r = a.r + (b.r - a.r) * f;
    result.g = a.g + (b.g - a.g) * f;
    result.b = a.b + (b.b - a.b) * f;
  }
  if (!_alphaKeys.empty()) {
    Span(_alphaKeys, t, from, to, f);
    result.a = _alphaKeys[from].alpha + (_alphaKeys[to].alpha - _alphaKeys[from].alpha) * f;
  }
  return result;
}

}  // namespace engine
