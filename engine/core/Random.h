#pragma once

#include <cstdint>

namespace engine {

// The process's one seedable random source (xoshiro128**, so a seed gives the
// same sequence on every platform and compiler).
// Range rules: an integer range excludes its upper bound, a float range
// includes both bounds.
class Random {
 public:
  static void InitState(uint32_t seed);
  // Back to the state of a fresh process.
  static void ResetStatics();

  // Uniform in [minInclusive, maxExclusive); returns minInclusive when the
  // range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform over the closed interval [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform over [0, 1], both included.
  static float value();

  // The raw state, so a caller can save and restore a sequence.
  struct State {
    uint32_t s[4];
  };
  static State state();
  static void state(const State& value);

 private:
  static uint32_t NextUInt();
  // Uniform in [0, bound) without modulo bias; bound > 0.
  static uint32_t NextBelow(uint32_t bound);
};

}  // namespace engine
