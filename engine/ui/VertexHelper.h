#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

// One vertex of a graphic's mesh: a position in the graphic's own space
// (relative to its pivot, canvas units), an 8-bit colour and a texture
// coordinate.
struct UIVertex {
  Vector3 position{0.0f};
  Color32 color{255, 255, 255, 255};
  Vector2 uv0{0.0f};

  bool operator==(const UIVertex&) const = default;
};

// Builds a graphic's mesh: vertices, then triangles as index triples.
// Cleared and refilled each time the graphic rebuilds; its storage is kept,
// so a rebuild of the same size allocates nothing.
class VertexHelper {
 public:
  void Clear();

  int currentVertCount() const { return static_cast<int>(_vertices.size()); }
  int currentIndexCount() const { return static_cast<int>(_indices.size()); }

  void AddVert(const Vector3& position, Color32 color, const Vector2& uv0);
  void AddVert(const UIVertex& vertex);
  // A triangle of vertices already added; one naming a vertex that does not
  // exist is refused with an error line.
  void AddTriangle(int index0, int index1, int index2);
  // Four corners in order round the quad, as the triangles (0, 1, 2) and
  // (2, 3, 0) after the vertices already there.
  void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);

  const std::vector<UIVertex>& vertices() const { return _vertices; }
  const std::vector<int32_t>& indices() const { return _indices; }

 private:
  std::vector<UIVertex> _vertices;
  std::vector<int32_t> _indices;
};

}  // namespace engine
