#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, StartsAtZeroEndsAtOneAndJoinsItsEndsSmoothly) {
  const Ease ease = GetParam();
  EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
  EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
  // Outside the range and NaN clamp to the ends.
  EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
  EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
  EXPECT_EQ(Easing::Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
  // The formulas meet the exact ends: no jump on the first or last frame.
  EXPECT_NEAR(Easing::Evaluate(ease, 1e-5f), 0.0f, 0.01f);
  EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-5f), 1.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EveryEase, ::testing::ValuesIn(Easing::all()),
                         [](const ::testing::TestParamInfo<Ease>& param) { return std::string(Easing::Name(param.param)); });

struct Family {
  Ease in, out, inOut;
  bool staysInRange;  // no overshoot: never leaves [0, 1] and never goes back
};

const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
      {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
  };
  return families;
}

TEST(Easing, OutIsInMirroredAndInOutIsPointSymmetric) {
  for (const Family& f : Families()) {
    SCOPED_TRACE(Easing::Name(f.in));
    EXPECT_NEAR(Easing::Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
    for (int i = 1; i < 20; ++i) {
      const float t = static_cast<float>(i) / 20.0f;
      EXPECT_NEAR(Easing::Evaluate(f.out, t), 1.0f - Easing::Evaluate(f.in, 1.0f - t), 1e-5f) << "t=" << t;
      EXPECT_NEAR(Easing::Evaluate(f.inOut, 1.0f - t), 1.0f - Easing::Evaluate(f.inOut, t), 1e-5f) << "t=" << t;
      // The first half of InOut is In run twice as fast, at half height
      // (Back and Elastic soften their overshoot there instead).
      if (t < 0.5f && f.staysInRange) {
        EXPECT_NEAR(Easing::Evaluate(f.inOut, t), Easing::Evaluate(f.in, 2.0f * t) / 2.0f, 1e-5f);
      }
    }
  }
}

TEST(Easing, CurvesWithoutOvershootRiseSteadilyInsideTheRange) {
  std::vector<Ease> steady = {Ease::Linear};
  for (const Family& f : Families()) {
    if (f.staysInRange && f.in != Ease::InBounce) steady.insert(steady.end(), {f.in, f.out, f.inOut});
  }
  for (const Ease ease : steady) {
    SCOPED_TRACE(Easing::Name(ease));
    float previous = 0.0f;
    for (int i = 1; i <= 100; ++i) {
      const float value = Easing::Evaluate(ease, static_cast<float>(i) / 100.0f);
      EXPECT_GE(value, previous - 1e-6f);
      EXPECT_LE(value, 1.0f);
      previous = value;
    }
  }
  // Bounce dips between its bounces but stays inside the range.
  for (int i = 0; i <= 100; ++i) {
    const float value = Easing::Evaluate(Ease::OutBounce, static_cast<float>(i) / 100.0f);
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f + 1e-6f);
  }
}

TEST(Easing, KnownValuesAndOvershoot) {
  const std::vector<std::pair<Ease, float>> halfway = {
      {Ease::Linear, 0.5f},   {Ease::InQuad, 0.25f},   {Ease::OutQuad, 0.75f},
      {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f}, {Ease::OutQuart, 0.9375f},
      {Ease::InSine, 1.0f - std::sqrt(0.5f)}};
  for (const auto& [ease, value] : halfway) EXPECT_NEAR(Easing::Evaluate(ease, 0.5f), value, 1e-6f) << Easing::Name(ease);
  // Back pulls back below 0 before it goes, and overshoots 1 before it lands.
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
  EXPECT_STREQ(Easing::Name(Ease::InOutBounce), "InOutBounce");
  EXPECT_STREQ(Easing::Name(static_cast<Ease>(99)), "?");
}

}  // namespace
}  // namespace engine
