/*
 * Collects a mesh as a vertex list and a flat index list, three indices to a triangle. Vertices
 * must go in before the triangles that name them, because indices are checked against the current
 * count.
 */
#include "engine/ui/VertexHelper.h"

#include <string>

#include "engine/core/Check.h"

namespace engine {

void VertexHelper::Clear() {
  _vertices.clear();
  _indices.clear();
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, const Vector2& uv0) {
  _vertices.push_back(UIVertex{position, color, uv0});
}

void VertexHelper::AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }

void VertexHelper::AddTriangle(int index0, int index1, int index2) {
  const int count = currentVertCount();
  // Checks all three before storing one, so a refused triangle never leaves a partial triple.
  for (const int index : {index0, index1, index2}) {
    if (!ORVIK_CHECK(index >= 0 && index < count,
                     "VertexHelper: triangle (" + std::to_string(index0) + ", " + std::to_string(index1) + ", " +
                         std::to_string(index2) + ") names a vertex outside 0.." + std::to_string(count - 1) +
                         "; it is left out")) {
      return;
    }
  }
  _indices.push_back(index0);
  _indices.push_back(index1);
  _indices.push_back(index2);
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
  // Taken before the corners go in: with 4 vertices present, the triangles become (4, 5, 6) and
  // (6, 7, 4).
  const int start = currentVertCount();
  for (const UIVertex& vertex : quad) AddVert(vertex);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

}  // namespace engine
