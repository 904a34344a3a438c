#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/geometry/Bounds.h"

namespace engine {

// Triangle mesh data, shared between renderers and colliders through
// std::shared_ptr<Mesh>. Vertex attributes are parallel arrays; normals are
// and colours are
// optional (empty, or one per vertex). Triangles are index triples into the
// vertices. Setting the vertices recomputes the bounds.
//
// Each mesh has an id of its own for the life of the process (a copy gets a
// new one) and a version that changes with every change of its arrays, so a
// cache of what was made from a mesh (the GPU copy) keys on the id and
// compares the version: a mesh at a freed one's address, or arrays at freed
// arrays' addresses, never pass for what was there before.
class Mesh {
 public:
  std::string name;

  Mesh();

  uint64_t id() const { return _id.value; }
  // A stamp drawn from one process-wide counter each time the vertices,
  // normals, colours or triangles change: no two states of any meshes share
  // one, so a version copied from another mesh never matches an old state.
  uint64_t version() const { return _version; }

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
  void Changed();

  // Copied or moved, a mesh is a new one: the id stays with its object.
  struct Identity {
    uint64_t value;
    Identity();
    Identity(const Identity&) : Identity() {}
    Identity& operator=(const Identity&) { return *this; }
  };

  Identity _id;
  uint64_t _version;

  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<Color> _colors;
  std::vector<int> _triangles;
  Bounds _bounds;
};

}  // namespace engine
