/*
 * Builds a gradient's key lists in the clamped, time-sorted form that the search in Span relies
 * on.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {
namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

Gradient::Gradient(const Color& start, const Color& end) {
  SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  for (GradientColorKey& key : colorKeys) key.time = Clamp01(key.time);
  for (GradientAlphaKey& key : alphaKeys) key.time = Clamp01(key.time);
  const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  // Stable, so keys of equal time keep the given order and make a hard step: with A then B at 0.5,
  // Evaluate gives A at 0.5 and B just after.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
  _colorKeys = std::move(colorKeys);
  _alphaKeys = std::move(alphaKeys);
}

}  // namespace engine
