#pragma once

#include <cstdint>

#include "engine/math/Math.h"

// The process-wide settings behind Physics, read by the simulation.
namespace engine::detail {

// Bit b is set when layer `layer` collides with layer b; 0 for a layer
// outside 0..31.
uint32_t LayerCollisionMask(int layer);
bool LayersCollide(int a, int b);
Vector3 WorldGravity();
bool QueriesHitTriggers();

}  // namespace engine::detail
