#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
  Color color;
  float time = 0.0f;  // 0..1
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;  // 0..1
};

// Colour along 0..1, blended linearly between keys. Colour and alpha have
// keys of their own; before the first key and after the last the nearest
// key holds. With no keys the colour is white and the alpha 1.
class Gradient {
 public:
  Gradient() = default;
  // A two-key gradient from one colour (alpha included) to another.
  Gradient(const Color& start, const Color& end);

  const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }
  // Keys are sorted by time; times are clamped to 0..1.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  // Inline: particle systems call it for every particle of every frame.
  Color Evaluate(float time) const;

 private:
  // The two keys around t and the fraction of the way from the first to the
  // second; outside the keys both are the nearest key. Keys not empty.
  template <class Key>
  static void Span(const std::vector<Key>& keys, float t, size_t& from, size_t& to, float& fraction);

  std::vector<GradientColorKey> _colorKeys;
  std::vector<GradientAlphaKey> _alphaKeys;
};

template <class Key>
void Gradient::Span(const std::vector<Key>& keys, float t, size_t& from, size_t& to, float& fraction) {
  fraction = 0.0f;
  if (t <= keys.front().time) {
    from = to = 0;
    return;
  }
  if (t >= keys.back().time) {
    from = to = keys.size() - 1;
    return;
  }
  to = 1;
  while (keys[to].time < t) ++to;
  from = to - 1;
  const float span = keys[to].time - keys[from].time;
  fraction = span > 0.0f ? (t - keys[from].time) / span : 1.0f;
}

inline Color Gradient::Evaluate(float time) const {
  const float t = std::clamp(time, 0.0f, 1.0f);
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
