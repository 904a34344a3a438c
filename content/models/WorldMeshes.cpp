/*
 * Builds the meshes of islands, sea and rocks, coloured by small random shade steps. An island is
 * made from the top outwards: the triangulated rim, a sand band down to the slope ring, and for
 * the ground mesh a further band of wet sand. Ground and collider share the helper for the first
 * two parts, so their surfaces agree. Random draws follow the order in which faces are added, so
 * reordering the steps changes the colours.
 */
#include "content/models/WorldMeshes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/models/IslandShape.h"
#include "content/models/MeshBuilder.h"
#include "content/models/ModelRandom.h"

namespace Orvik::Models {

using engine::Color;
using engine::Vector3;

namespace {

const Color grass(0.46f, 0.84f, 0.32f);
const Color sand(0.96f, 0.86f, 0.58f);
const Color wetSand(0.78f, 0.68f, 0.45f);
const Color water(0.20f, 0.62f, 0.86f);
const Color stone(0.60f, 0.60f, 0.64f);

// Far below everything, so that "away from it" means up and outwards.
const Vector3 deepBelow(0.0f, -1000.0f, 0.0f);

// The triangulation returns indices into `rim`, three per triangle, and covers it without adding a
// centre point. The shade steps are smaller than those of the bands.
void AddTop(MeshBuilder& builder, const std::vector<Vector3>& rim, ModelRandom& random) {
  const std::vector<int> triangles = TriangulateOutline(rim);
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    builder.AddTriangleFacingAway(rim[static_cast<size_t>(triangles[t])], rim[static_cast<size_t>(triangles[t + 1])],
                                  rim[static_cast<size_t>(triangles[t + 2])], deepBelow,
                                  Shade(grass, random.Range(-0.02f, 0.02f)));
  }
}

// The band between two rings of the same point count, inner to outer.
void AddBand(MeshBuilder& builder, const std::vector<Vector3>& inner, const std::vector<Vector3>& outer,
             const Color& color, ModelRandom& random) {
  // Both rings must have this count and pair up by angle, as rings of one island do; the outer one
  // is indexed without a check.
  const size_t count = inner.size();
  for (size_t i = 0; i < count; ++i) {
    const size_t next = (i + 1) % count;
    // One draw per quad keeps its two triangles the same shade.
    const Color shaded = Shade(color, random.Range(-0.05f, 0.05f));
    builder.AddTriangleFacingAway(inner[i], outer[i], outer[next], deepBelow, shaded);
    builder.AddTriangleFacingAway(inner[i], outer[next], inner[next], deepBelow, shaded);
  }
}

MeshBuilder IslandTopAndSlope(const IslandLayout& island, ModelRandom& random, std::vector<Vector3>& slopeRing) {
  MeshBuilder builder;
  // One rim, copied into every triangle that uses it, so that each rim
  // point is the very same value wherever it appears.
  const std::vector<Vector3> rim = IslandShape::Rim(island);
  // Handed back to the caller so that the skirt can start from the very same points, leaving no
  // gap at the seam.
  slopeRing = IslandShape::Ring(island, IslandShape::slopeWidth, -IslandShape::slopeDepth);
  AddTop(builder, rim, random);
  AddBand(builder, rim, slopeRing, sand, random);
  return builder;
}

}  // namespace

std::shared_ptr<engine::Mesh> BuildIslandGroundMesh(const IslandLayout& island) {
  ModelRandom random(island.shapeSeed);
  std::vector<Vector3> slopeRing;
  MeshBuilder builder = IslandTopAndSlope(island, random, slopeRing);
  // Offsets count from the rim, not from the slope's end: the skirt is 2.0 - 0.9 = 1.1 wide and
  // drops from -0.25 to -1.0.
  const std::vector<Vector3> skirt = IslandShape::Ring(island, IslandShape::skirtWidth, -IslandShape::skirtDepth);
  AddBand(builder, slopeRing, skirt, wetSand, random);
  return builder.Build(island.name + "-Ground");
}

// Stops at the slope's lower edge, 0.25 below the sea, and leaves out the skirt. The colours come
// along only because the helper is shared.
std::shared_ptr<engine::Mesh> BuildIslandColliderMesh(const IslandLayout& island) {
  ModelRandom random(island.shapeSeed);
  std::vector<Vector3> slopeRing;
  return IslandTopAndSlope(island, random, slopeRing).Build(island.name + "-Collider");
}

std::shared_ptr<engine::Mesh> BuildSeaMesh(float size, int cells) {
  cells = std::max(cells, 1);
  MeshBuilder builder;
  // A fixed seed, so the same size and cell count give the same sea each time.
  ModelRandom random(0x5EAull);
  const float step = size / static_cast<float>(cells);
  // Centres the grid on the origin: size 100 in 20 cells runs from -50 in steps of 5.
  const float start = -0.5f * size;
  for (int row = 0; row < cells; ++row) {
    for (int column = 0; column < cells; ++column) {
      const float x0 = start + step * static_cast<float>(column);
      const float z0 = start + step * static_cast<float>(row);
      const Vector3 a(x0, 0.0f, z0), b(x0 + step, 0.0f, z0), c(x0 + step, 0.0f, z0 + step), d(x0, 0.0f, z0 + step);
      builder.AddTriangleFacingAway(a, b, c, deepBelow, Shade(water, random.Range(-0.04f, 0.04f)));
      builder.AddTriangleFacingAway(a, c, d, deepBelow, Shade(water, random.Range(-0.04f, 0.04f)));
    }
  }
  return builder.Build("Sea");
}

RockModel BuildRockModel(const RockLayout& rock) {
  ModelRandom random(rock.seed);
  MeshBuilder builder;
  Placement placement;
  const float radius = 0.5f * rock.size;
  // The centre sits lower than the half height of 0.8 * radius, so the rock sinks into the ground:
  // at size 2 it reaches from about -0.35 to 1.25 before jitter.
  placement.position = Vector3(0.0f, 0.45f * radius, 0.0f);
  placement.scale = Vector3(radius, 0.8f * radius, radius * random.Range(0.8f, 1.0f));
  placement.rotation = engine::Quaternions::Euler(0.0f, random.Range(0.0f, 360.0f), 0.0f);
  builder.AddSphere(placement, 7, 5, stone, &random, 0.15f, 0.12f);
  RockModel model;
  model.mesh = builder.Build("Rock-" + std::to_string(rock.seed));
  model.collider.center = placement.position;
  // One sphere stands in for the uneven shape, a little smaller than its widest half width and
  // slightly larger than its half height.
  model.collider.radius = 0.85f * radius;
  return model;
}

}  // namespace Orvik::Models
