#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

// Triangle mesh data, shared between renderers and colliders through
// std::shared_ptr<Mesh>. Vertex attributes are parallel arrays; normals are
// and colours are
// optional (empty, or one per vertex). Triangles are index triples into the
// vertices. Setting the vertices recomputes the bounds.
class Mesh {
 public:
  std::string name;

  const std::vector<Vector3>& vertices() const { return _vertices; }
  // Replaces the vertices and recomputes the bounds. Normals of another
  // count are dropped; triangles that point past the new end are cleared
  // with an error line.
  void vertices(std::vector<Vector3> value);
  int vertexCount() const { return static_cast<int>(_vertices.size()); }

  const std::vector<Vector3>& normals() const { return _normals; }
  // Empty, or exactly one per vertex; any other count is refused with an
  // error line and leaves the normals empty.
  void normals(std::vector<Vector3> value);

  const std::vector<Color>& colors() const { return _colors; }
  // Empty, or exactly one per vertex, as for the normals.
  void colors(std::vector<Color> value);

  const std::vector<int>& triangles() const { return _triangles; }
  // A multiple of three indices, each a valid vertex index; anything else is
  // refused with an error line and leaves the mesh without triangles.
  void triangles(std::vector<int> value);
  int triangleCount() const { return static_cast<int>(_triangles.size() / 3); }

  const Bounds& bounds() const { return _bounds; }
  void bounds(const Bounds& value) { _bounds = value; }
  // The box around every vertex (a zero box at the origin with none).
  void RecalculateBounds();
  // Per-vertex normals averaged from the faces that use each vertex, each
  // face weighted by its area. Vertices used by no face get (0, 1, 0).
  void RecalculateNormals();

  void Clear();

 private:
  bool CheckTriangles(const std::vector<int>& indices, int count) const;

  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<Color> _colors;
  std::vector<int> _triangles;
  Bounds _bounds;
};

}  // namespace engine
