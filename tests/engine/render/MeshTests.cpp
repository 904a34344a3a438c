/*
 * Exercises Mesh as a container whose parts must agree with each other. Setting vertices works out
 * the bounds and drops triangles that no longer fit; setting triangles or normals that do not
 * match the vertices clears that part and logs an error. The last test covers the id and version,
 * which let other code tell whether data it derived from a mesh is still current.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"

namespace engine {
namespace {

// Two triangles in the y = 0 plane that share the edge from vertex 0 to vertex 2, wound clockwise
// seen from above.
Mesh Quad() {
  Mesh mesh;
  mesh.name = "quad";
  mesh.vertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
  mesh.triangles({0, 1, 2, 2, 3, 0});
  return mesh;
}

TEST(Mesh, VerticesSetTheBounds) {
  Mesh mesh;
  mesh.vertices({{-1, 2, 0}, {3, -2, 1}, {0, 0, 5}});
  EXPECT_EQ(mesh.vertexCount(), 3);
  EXPECT_EQ(mesh.bounds().min(), Vector3(-1, -2, 0));
  EXPECT_EQ(mesh.bounds().max(), Vector3(3, 2, 5));
  // The centre is the middle of the box, not the mean of the points: x is (-1 + 3) / 2 = 1 and z
  // is (0 + 5) / 2 = 2.5.
  EXPECT_EQ(mesh.bounds().center, Vector3(1, 0, 2.5f));

  mesh.vertices({});
  EXPECT_EQ(mesh.bounds(), Bounds());
}

TEST(Mesh, RefusesBadTrianglesWithAnError) {
  struct Case {
    const char* label;
    std::vector<int> indices;
    const char* error;
  };
  const Case cases[] = {
      {"not triples", {0, 1}, "Mesh 'quad': 2 triangle indices is not a multiple of 3; triangles cleared"},
      {"past the end", {0, 1, 4}, "Mesh 'quad': triangle index 4 is out of range for 4 vertices; triangles cleared"},
      {"negative", {0, -1, 2}, "Mesh 'quad': triangle index -1 is out of range for 4 vertices; triangles cleared"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Every case starts from a quad with valid triangles, so an empty list afterwards shows that
    // the setter cleared them rather than keeping the old ones.
    Mesh mesh = Quad();
    LogCapture log;
    mesh.triangles(c.indices);
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error});
  }
}

TEST(Mesh, ShrinkingTheVerticesDropsTrianglesThatNoLongerFit) {
  Mesh mesh = Quad();
  mesh.RecalculateNormals();
  LogCapture log;
  // Index 3 of the old triangles is now out of range. The four normals no longer match three
  // vertices either, yet one error is logged in all.
  mesh.vertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}});
  EXPECT_TRUE(mesh.triangles().empty());
  EXPECT_TRUE(mesh.normals().empty());
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST(Mesh, NormalsOfTheWrongCountAreRefused) {
  Mesh mesh = Quad();
  LogCapture log;
  mesh.normals({{0, 1, 0}});
  EXPECT_TRUE(mesh.normals().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Mesh 'quad': 1 normals for 4 vertices; normals cleared"));
}

TEST(Mesh, RecalculatedNormalsFaceUpForClockwiseTopFaces) {
  Mesh mesh = Quad();
  // The fifth vertex is in no triangle, so no face gives it a direction. It still gets a unit
  // normal, pointing up, which keeps one normal per vertex.
  mesh.vertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {5, 5, 5}});
  mesh.triangles({0, 1, 2, 2, 3, 0});
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.normals().size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh.normals()[i], Vector3(0, 1, 0));
  EXPECT_EQ(mesh.normals()[4], Vector3(0, 1, 0));  // unused vertex
}

// A cache of what was made from a mesh keys on its id and compares its
// version; neither may be fooled by a reused address or a copy.
TEST(Mesh, EveryChangeGivesANewVersionAndEveryMeshItsOwnId) {
  Mesh mesh = Quad();
  std::vector<uint64_t> seen{mesh.version()};
  // Compares with all versions seen so far, not just the last, so a number that came round again
  // would fail too.
  const auto changed = [&](const char* what) {
    SCOPED_TRACE(what);
    for (const uint64_t earlier : seen) EXPECT_NE(mesh.version(), earlier);
    seen.push_back(mesh.version());
  };
  // The setter counts as a change even when the data is equal; nothing compares old with new.
  mesh.vertices(mesh.vertices());
  changed("the same vertices set again");
  mesh.colors(std::vector<Color>(4, Color::red));
  changed("colours");
  mesh.normals({});
  changed("normals");
  mesh.RecalculateNormals();
  changed("recalculated normals");
  mesh.triangles({0, 1, 2});
  changed("triangles");
  mesh.Clear();
  changed("cleared");
  const uint64_t version = mesh.version();
  mesh.bounds(Bounds(Vector3(0.0f), Vector3(1.0f)));
  EXPECT_EQ(mesh.version(), version) << "the bounds are not drawn data";

  Mesh copy = mesh;
  EXPECT_NE(copy.id(), mesh.id());
  Mesh other = Quad();
  const uint64_t otherId = other.id();
  const uint64_t otherVersion = other.version();
  // The target keeps its id, so its new version is the one sign that data kept under that id is
  // out of date.
  other = mesh;
  EXPECT_EQ(other.id(), otherId) << "assignment changes the data, not the mesh";
  EXPECT_NE(other.version(), otherVersion);
}

}  // namespace
}  // namespace engine
