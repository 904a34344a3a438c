#pragma once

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

  Color Evaluate(float time) const;

 private:
  std::vector<GradientColorKey> _colorKeys;
  std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace engine
