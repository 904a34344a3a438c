#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Math.h"

namespace engine::detail {

// The settings behind Physics for one World, read by its simulation.
struct PhysicsSettings {
  static constexpr int kLayerCount = 32;

  std::array<uint32_t, kLayerCount> collides{};  // bit b of row a: layers a and b collide
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;

  PhysicsSettings() { collides.fill(~0u); }

  static bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
  // Bit b is set when layer `layer` collides with layer b; 0 for a layer
  // outside 0..31.
  uint32_t LayerCollisionMask(int layer) const { return ValidLayer(layer) ? collides[layer] : 0u; }
  bool LayersCollide(int a, int b) const { return ValidLayer(b) && ((LayerCollisionMask(a) >> b) & 1u) != 0; }
};

}  // namespace engine::detail
