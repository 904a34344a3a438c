#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {

constexpr Random::State initialState = {{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x0BADF00Du}};
Random::State current = initialState;

uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace

void Random::InitState(uint32_t seed) {
  uint64_t x = seed;
  for (uint32_t& word : current.s) word = SplitMix(x);
  if ((current.s[0] | current.s[1] | current.s[2] | current.s[3]) == 0) current.s[0] = 1;
}

void Random::ResetStatics() { current = initialState; }

uint32_t Random::NextUInt() {
  uint32_t* s = current.s;
  const uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 11);
  return result;
}

uint32_t Random::NextBelow(uint32_t bound) {
  // Rejection on the top of the range keeps every value equally likely.
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % bound);
  uint32_t x = NextUInt();
  while (x >= limit) x = NextUInt();
  return x % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + NextBelow(span));
}

float Random::value() {
  // 2^24 + 1 evenly spaced values from 0 to 1, both ends included.
  constexpr uint32_t steps = 1u << 24;
  return static_cast<float>(NextBelow(steps + 1)) / static_cast<float>(steps);
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float drawn = minInclusive + (maxInclusive - minInclusive) * value();
  // Rounding can step one ulp past a bound (Range(-3, -0.977f) could give
  // more than -0.977f): keep the draw inside the closed interval.
  return std::clamp(drawn, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

Random::State Random::state() { return current; }

void Random::state(const State& value) { current = value; }

}  // namespace engine
