/*
 * Builds small props around their origin: a seeded gem with a sphere collider, a blob shadow and a
 * flat ring. Each function fills a builder of its own and returns the finished mesh, so calls
 * share no changing state. The gem depends on its seed alone, while the two flat shapes are laid
 * out from points on circles.
 */
#include "content/models/PropModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/models/MeshBuilder.h"
#include "content/models/ModelRandom.h"
#include "engine/math/Mathf.h"

namespace Orvik::Models {

using engine::Color;
using engine::Mathf;
using engine::Vector3;

namespace {

const std::array<Color, 5> gemColors = {Color(0.95f, 0.25f, 0.35f), Color(1.0f, 0.72f, 0.15f),
                                        Color(0.25f, 0.88f, 0.45f), Color(0.25f, 0.55f, 1.0f),
                                        Color(0.72f, 0.35f, 0.95f)};

// Index 0 lies at +z and rising indices run towards +x. An index equal to count comes back to the
// start, which closes the discs and rings.
Vector3 OnCircle(float radius, int index, int count) {
  const float angle = 2.0f * Mathf::PI * static_cast<float>(index) / static_cast<float>(count);
  return Vector3(std::sin(angle) * radius, 0.0f, std::cos(angle) * radius);
}

}  // namespace

PieceModel BuildPieceModel(uint32_t seed) {
  ModelRandom random(0x91ECEull + seed);
  // The colour is the first draw, followed by the tilt, the turn and the sphere's own draws; a new
  // draw in between changes the look of every seed.
  const Color color = gemColors[static_cast<size_t>(random.Next() % gemColors.size())];
  MeshBuilder builder;
  Placement placement;
  placement.scale = Vector3(0.22f, 0.2f, 0.22f);
  placement.rotation = engine::Quaternions::Euler(random.Range(0.0f, 30.0f), random.Range(0.0f, 360.0f), 0.0f);
  builder.AddSphere(placement, 5, 3, color, &random, 0.18f, 0.2f);
  PieceModel model;
  model.mesh = builder.Build("Piece-" + std::to_string(seed));
  // A round average of the uneven gem, whose points reach between 0.2 * 0.82 = 0.16 and 0.22 *
  // 1.18 = 0.26 from the centre.
  model.collider.radius = 0.2f;
  return model;
}

std::shared_ptr<engine::Mesh> BuildBlobShadowMesh(float radius) {
  constexpr int segments = 16;
  const Color middle(0.0f, 0.0f, 0.0f, 0.35f);
  const Color edge(0.0f, 0.0f, 0.0f, 0.0f);
  MeshBuilder builder;
  for (int i = 0; i < segments; ++i) {
    const Vector3 a = OnCircle(radius, i, segments);
    const Vector3 b = OnCircle(radius, i + 1, segments);
    // Centre, then clockwise seen from above: the face points up.
    builder.AddTriangle(Vector3(0.0f), a, b, middle, edge, edge);
  }
  return builder.Build("BlobShadow");
}

std::shared_ptr<engine::Mesh> BuildRingMesh(float innerRadius, float outerRadius, int segments, const Color& color) {
  segments = std::max(segments, 3);
  // Seen from far below, "away" is up, so both triangles of a segment face upwards whatever their
  // corner order.
  const Vector3 below(0.0f, -1000.0f, 0.0f);
  MeshBuilder builder;
  for (int i = 0; i < segments; ++i) {
    const Vector3 a = OnCircle(innerRadius, i, segments), b = OnCircle(innerRadius, i + 1, segments);
    const Vector3 c = OnCircle(outerRadius, i, segments), d = OnCircle(outerRadius, i + 1, segments);
    builder.AddTriangleFacingAway(a, c, d, below, color);
    builder.AddTriangleFacingAway(a, d, b, below, color);
  }
  return builder.Build("Ring");
}

}  // namespace Orvik::Models
