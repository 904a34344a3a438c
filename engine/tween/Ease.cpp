#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;            // overshoot of the Back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Pow2(float x) { return x * x; }

float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The "In" curve of t and its mirrored "Out" form; InOut runs In on the
// first half and Out on the second.
float In(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float Out(float t, int power) { return 1.0f - std::pow(1.0f - t, static_cast<float>(power)); }
float InOut(float t, int power) {
  const float p = static_cast<float>(power);
  return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p) : 1.0f - std::pow(-2.0f * t + 2.0f, p) / 2.0f;
}

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return In(t, 2);
    case Ease::OutQuad: return Out(t, 2);
    case Ease::InOutQuad: return InOut(t, 2);
    case Ease::InCubic: return In(t, 3);
    case Ease::OutCubic: return Out(t, 3);
    case Ease::InOutCubic: return InOut(t, 3);
    case Ease::InQuart: return In(t, 4);
    case Ease::OutQuart: return Out(t, 4);
    case Ease::InOutQuart: return InOut(t, 4);
    case Ease::InQuint: return In(t, 5);
    case Ease::OutQuint: return Out(t, 5);
    case Ease::InOutQuint: return InOut(t, 5);
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - Pow2(t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - Pow2(2.0f * t))) / 2.0f
                      : (std::sqrt(1.0f - Pow2(-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (Pow2(2.0f * t) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                      : (Pow2(2.0f * t - 2.0f) * ((kBackInOut + 1.0f) * (2.0f * t - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
    case Ease::InElastic: return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f + 1.0f;
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;  // a value outside the enumeration runs linearly
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  // The ends are exact whatever rounding the formulas do (Expo and Elastic
  // never quite reach them), so a tween lands on its end value.
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

const char* Easing::Name(Ease ease) {
  static constexpr const char* kNames[] = {
      "Linear",    "InQuad",    "OutQuad",    "InOutQuad",    "InCubic",  "OutCubic",  "InOutCubic", "InQuart",
      "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",     "InOutQuint", "InSine", "OutSine",    "InOutSine",
      "InExpo",    "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",  "InOutCirc", "InBack",     "OutBack",
      "InOutBack", "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce"};
  const auto index = static_cast<int32_t>(ease);
  return index >= 0 && index < 31 ? kNames[index] : "?";
}

}  // namespace engine
