#include <gtest/gtest.h>

#include "engine/math/Gradient.h"

namespace engine {
namespace {

TEST(Gradient, BlendsBetweenSortedKeysAndHoldsTheEnds) {
  Gradient gradient;
  EXPECT_EQ(gradient.Evaluate(0.3f), Color(1, 1, 1, 1));  // no keys: white

  // Given out of order; alpha has keys of its own.
  gradient.SetKeys({{Color(0, 0, 1), 0.8f}, {Color(1, 0, 0), 0.2f}, {Color(0, 1, 0), 0.5f}},
                   {{1.0f, 0.0f}, {0.0f, 1.0f}});
  struct Case {
    float t;
    Color expected;
  };
  const Case cases[] = {
      {-1.0f, Color(1, 0, 0, 1)},     // clamped to 0, before the first key
      {0.1f, Color(1, 0, 0, 0.9f)},   // held at the first key
      {0.35f, Color(0.5f, 0.5f, 0, 0.65f)},
      {0.5f, Color(0, 1, 0, 0.5f)},   // on a key
      {0.65f, Color(0, 0.5f, 0.5f, 0.35f)},
      {0.9f, Color(0, 0, 1, 0.1f)},   // held at the last key
      {2.0f, Color(0, 0, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const Color got = gradient.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
  }
}

}  // namespace
}  // namespace engine
