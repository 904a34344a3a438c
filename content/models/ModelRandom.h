#pragma once

#include <cstdint>

namespace Orvik::Models {

// A small seeded generator (SplitMix64) for procedural models. It is its own
// so that a model depends only on its seed, never on the game's random
// stream or on the standard library's distributions.
class ModelRandom {
 public:
  explicit ModelRandom(uint64_t seed) : _state(seed) {}

  uint64_t Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  // Uniform in [min, max).
  float Range(float min, float max) { return min + (max - min) * Value(); }

 private:
  uint64_t _state;
};

}  // namespace Orvik::Models
