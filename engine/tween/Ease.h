#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// Ease curves: how a tween's progress (0..1 of its time) maps to the share
// of the way from its start value to its end value. "In" starts slowly, "Out"
// ends slowly, "InOut" does both. Back overshoots and comes back; Elastic
// springs around the end; Bounce lands like a dropped ball.
enum class Ease : int32_t {
  Linear = 0,
  InQuad = 1,
  OutQuad = 2,
  InOutQuad = 3,
  InCubic = 4,
  OutCubic = 5,
  InOutCubic = 6,
  InQuart = 7,
  OutQuart = 8,
  InOutQuart = 9,
  InQuint = 10,
  OutQuint = 11,
  InOutQuint = 12,
  InSine = 13,
  OutSine = 14,
  InOutSine = 15,
  InExpo = 16,
  OutExpo = 17,
  InOutExpo = 18,
  InCirc = 19,
  OutCirc = 20,
  InOutCirc = 21,
  InBack = 22,
  OutBack = 23,
  InOutBack = 24,
  InElastic = 25,
  OutElastic = 26,
  InOutElastic = 27,
  InBounce = 28,
  OutBounce = 29,
  InOutBounce = 30,
};

struct Easing {
  // The eased share for progress t. t is clamped to [0, 1]; every curve
  // gives exactly 0 at 0 and exactly 1 at 1.
  static float Evaluate(Ease ease, float t);
  // "OutQuad" and so on; "?" for a value outside the enumeration.
  static const char* Name(Ease ease);
  // Every curve, in enumeration order.
  static constexpr std::array<Ease, 31> all() {
    std::array<Ease, 31> out{};
    for (int32_t i = 0; i < 31; ++i) out[static_cast<std::size_t>(i)] = static_cast<Ease>(i);
    return out;
  }
};

}  // namespace engine
