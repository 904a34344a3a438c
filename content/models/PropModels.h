#pragma once

#include <cstdint>
#include <memory>

#include "content/models/ModelData.h"
#include "engine/math/Color.h"
#include "engine/geometry/Mesh.h"

namespace Orvik::Models {

// A character piece: a small chunky gem, centred on its origin.
struct PieceModel {
  std::shared_ptr<engine::Mesh> mesh;
  SphereShape collider;
};
PieceModel BuildPieceModel(uint32_t seed = 1);

// A soft dark disc lying on y = 0, facing up: opaque-ish at the centre,
// clear at the edge. Put one under every character and animal.
std::shared_ptr<engine::Mesh> BuildBlobShadowMesh(float radius);

// A flat ring lying on y = 0, facing up (an opponent's power ring: the
// renderer's colour tints it, so it is white unless asked otherwise).
std::shared_ptr<engine::Mesh> BuildRingMesh(float innerRadius, float outerRadius, int segments = 32,
                                            const engine::Color& color = engine::Color::white);

}  // namespace Orvik::Models
