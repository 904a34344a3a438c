/*
 * Keeps a mesh's arrays consistent with each other while they are replaced one at a time. The
 * setters check new data against the current vertices, and an array that doesn't fit is left
 * empty, so the code that indexes the arrays can skip range checks. Vertices therefore go in
 * first, then normals, colours and triangles. Each change of an array ends by drawing a fresh
 * version from a shared atomic counter.
 */
#include "engine/geometry/Mesh.h"

#include <atomic>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Process-wide, shared by every thread that makes meshes (the loading thread
// and the renderer's warm-up run at once).
std::atomic<uint64_t> nextMeshId{1};
std::atomic<uint64_t> nextMeshVersion{1};

// Relaxed order is enough: callers need only a number nobody else got, and no other data is
// published through the counter.
uint64_t NextVersion() { return nextMeshVersion.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

Mesh::Identity::Identity() : value(nextMeshId.fetch_add(1, std::memory_order_relaxed)) {}

Mesh::Mesh() : _version(NextVersion()) {}

void Mesh::Changed() { _version = NextVersion(); }

void Mesh::vertices(std::vector<Vector3> value) {
  _vertices = std::move(value);
  // A matching count keeps the old normals even though the positions may have moved, so a deformed
  // mesh needs RecalculateNormals afterwards.
  if (!_normals.empty() && _normals.size() != _vertices.size()) _normals.clear();
  if (!_colors.empty() && _colors.size() != _vertices.size()) _colors.clear();
  // Going from 4 vertices to 3 makes an old index 3 invalid, which drops the whole triangle list,
  // not just that triangle.
  if (!CheckTriangles(_triangles, vertexCount())) _triangles.clear();
  RecalculateBounds();
  Changed();
}

void Mesh::normals(std::vector<Vector3> value) {
  if (!value.empty() && value.size() != _vertices.size()) {
    Log::Error("Mesh '" + name + "': " + std::to_string(value.size()) + " normals for " +
               std::to_string(_vertices.size()) + " vertices; normals cleared");
    _normals.clear();
    Changed();
    return;
  }
  _normals = std::move(value);
  Changed();
}

void Mesh::colors(std::vector<Color> value) {
  if (!value.empty() && value.size() != _vertices.size()) {
    Log::Error("Mesh '" + name + "': " + std::to_string(value.size()) + " colors for " +
               std::to_string(_vertices.size()) + " vertices; colors cleared");
    _colors.clear();
    Changed();
    return;
  }
  _colors = std::move(value);
  Changed();
}

void Mesh::triangles(std::vector<int> value) {
  if (!CheckTriangles(value, vertexCount())) {
    _triangles.clear();
    Changed();
    return;
  }
  _triangles = std::move(value);
  Changed();
}

bool Mesh::CheckTriangles(const std::vector<int>& indices, int count) const {
  if (indices.size() % 3 != 0) {
    Log::Error("Mesh '" + name + "': " + std::to_string(indices.size()) +
               " triangle indices is not a multiple of 3; triangles cleared");
    return false;
  }
  for (int index : indices) {
    if (index < 0 || index >= count) {
      Log::Error("Mesh '" + name + "': triangle index " + std::to_string(index) +
                 " is out of range for " + std::to_string(count) + " vertices; triangles cleared");
      return false;
    }
  }
  return true;
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = Bounds();
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
  // lies away from it.
  Vector3 lo = _vertices.front();
  Vector3 hi = lo;
  for (const Vector3& vertex : _vertices) {
    lo = glm::min(lo, vertex);
    hi = glm::max(hi, vertex);
  }
  _bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(_vertices.size(), Vector3(0.0f));
  // Indices need no check here because both setters ran them through CheckTriangles.
  for (size_t t = 0; t + 2 < _triangles.size(); t += 3) {
    const int a = _triangles[t];
    const int b = _triangles[t + 1];
    const int c = _triangles[t + 2];
    // The cross product's length is twice the area, which gives the weight.
    const Vector3 face = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  for (Vector3& normal : sums) {
    const float length = glm::length(normal);
    // A sum near zero, from no faces or from faces that cancel out, has no direction to normalise,
    // so up stands in.
    normal = length > 1e-12f ? normal / length : Vector3(0.0f, 1.0f, 0.0f);
  }
  _normals = std::move(sums);
  Changed();
}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _colors.clear();
  _triangles.clear();
  _bounds = Bounds();
  Changed();
}

}  // namespace engine
