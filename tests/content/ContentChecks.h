/*
 * Gives the content tests their input and their measuring tools. The first helpers read the
 * settings and the island layout from the source tree; the next turn an island into a world-space
 * outline and answer inside, distance and area questions about it. Those questions ignore height
 * and use x and z alone. The last two work on a mesh and compare its stored normals with those
 * computed from its corners.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/models/Archipelago.h"
#include "content/models/IslandShape.h"
#include "engine/math/Vectors.h"
#include "engine/geometry/Mesh.h"

// Shared checks of the content tests: the shipped files, plane geometry on
// the horizontal (x, z) plane, and what every flat-shaded mesh must hold.
namespace Orvik::Models::Checks {

inline std::filesystem::path ContentDir() { return std::filesystem::path(ORVIK_SOURCE_DIR) / "content"; }

// A missing or malformed file makes the parser throw, which GoogleTest reports as a failure of the
// running test.
inline nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream stream(file);
  return nlohmann::json::parse(stream);
}

inline nlohmann::json Settings(const std::string& name) { return ReadJson(ContentDir() / "settings" / name); }

inline Archipelago ShippedArchipelago() {
  const ArchipelagoLoad load = LoadArchipelago(ArchipelagoFile(ContentDir()));
  // ASSERT needs a function returning void, so a failed load is recorded and the layout is still
  // returned.
  EXPECT_TRUE(load.ok()) << load.error;
  return load.archipelago;
}

// The island's rim in world space.
inline std::vector<engine::Vector3> WorldRim(const IslandLayout& island, float offset = 0.0f) {
  std::vector<engine::Vector3> rim = IslandShape::Ring(island, offset, island.topHeight);
  for (engine::Vector3& point : rim) point = island.WorldPoint(point);
  return rim;
}

inline bool InsidePolygon(const std::vector<engine::Vector3>& polygon, const engine::Vector3& p) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const engine::Vector3& a = polygon[i];
    const engine::Vector3& b = polygon[j];
    // Counts the edges crossed going towards +x; an odd count means inside. In the square from (0,
    // 0) to (2, 2), the point (1, 1) crosses only the edge at x = 2. The first comparison skips
    // edges with equal z, so the division never meets zero.
    if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x) inside = !inside;
  }
  return inside;
}

inline float SegmentDistance(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b) {
  const engine::Vector2 pa(p.x - a.x, p.z - a.z), ba(b.x - a.x, b.z - a.z);
  // Clamping keeps the nearest point on the segment: beyond an end, that end is used. The ends
  // must differ in x or z, as the squared length is the divisor.
  const float t = std::clamp(engine::Dot(pa, ba) / engine::Dot(ba, ba), 0.0f, 1.0f);
  return engine::Magnitude(pa - ba * t);
}

// Horizontal distance from the point to the polygon's outline.
inline float OutlineDistance(const std::vector<engine::Vector3>& polygon, const engine::Vector3& p) {
  // Stays at this value when the polygon has no points.
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < polygon.size(); ++i) {
    best = std::min(best, SegmentDistance(p, polygon[i], polygon[(i + 1) % polygon.size()]));
  }
  return best;
}

inline float PolygonArea(const std::vector<engine::Vector3>& polygon) {
  float twice = 0.0f;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const engine::Vector3& a = polygon[i];
    const engine::Vector3& b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.z - b.x * a.z;
  }
  return std::fabs(0.5f * twice);
}

inline engine::Vector3 FaceNormal(const engine::Mesh& mesh, int triangle) {
  const std::vector<engine::Vector3>& v = mesh.vertices();
  const std::vector<int>& t = mesh.triangles();
  const size_t i = static_cast<size_t>(triangle) * 3;
  // The direction follows the order of the corners; swapping two of them turns the normal round.
  return engine::Normalized(engine::Cross(v[static_cast<size_t>(t[i + 1])] - v[static_cast<size_t>(t[i])],
                                          v[static_cast<size_t>(t[i + 2])] - v[static_cast<size_t>(t[i])]));
}

// Triangles with their own three corners, each corner carrying the unit face
// normal, and a colour per vertex.
inline void ExpectFlatShaded(const engine::Mesh& mesh) {
  SCOPED_TRACE("mesh " + mesh.name);
  ASSERT_GT(mesh.triangleCount(), 0);
  // The sizes have to match before the loops below use an index from one list in another.
  ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
  ASSERT_EQ(mesh.colors().size(), mesh.vertices().size());
  ASSERT_EQ(mesh.triangles().size(), mesh.vertices().size());
  std::vector<int> uses(mesh.vertices().size(), 0);
  for (int index : mesh.triangles()) {
    ASSERT_GE(index, 0);
    ASSERT_LT(index, mesh.vertexCount());
    ++uses[static_cast<size_t>(index)];
  }
  EXPECT_TRUE(std::all_of(uses.begin(), uses.end(), [](int n) { return n == 1; })) << "a vertex shared by triangles";
  for (int t = 0; t < mesh.triangleCount(); ++t) {
    const engine::Vector3 face = FaceNormal(mesh, t);
    for (int corner = 0; corner < 3; ++corner) {
      const engine::Vector3& normal =
          mesh.normals()[static_cast<size_t>(mesh.triangles()[static_cast<size_t>(t * 3 + corner)])];
      ASSERT_NEAR(engine::Magnitude(normal), 1.0f, 1e-4f) << "triangle " << t;
      // Both are unit length, so this allows an angle of about 2.5 degrees.
      ASSERT_GT(engine::Dot(normal, face), 0.999f) << "triangle " << t << " normal is not its face's";
    }
  }
  for (const engine::Color& color : mesh.colors()) {
    ASSERT_TRUE(color.r >= 0.0f && color.r <= 1.0f && color.g >= 0.0f && color.g <= 1.0f && color.b >= 0.0f &&
                color.b <= 1.0f && color.a >= 0.0f && color.a <= 1.0f);
  }
}

}  // namespace Orvik::Models::Checks
