#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A strip through a list of points, drawn as a flat ribbon whose width and
// colour blend from the first point to the last.
class LineRenderer : public Renderer {
 public:
  // How the texture runs along the line: stretched once over its length, or
  // repeated per world unit (times textureScale.x) so it tiles.
  enum class TextureMode : int32_t { Stretch = 0, Tile = 1 };

  // Points in world space, or in the object's local space when false.
  bool useWorldSpace = true;
  // Joins the last point back to the first.
  bool loop = false;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
  Color endColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
  TextureMode textureMode = TextureMode::Stretch;
  // Texture coordinates are multiplied by it: x along the line, y across.
  Vector2 textureScale{1.0f, 1.0f};
  // Added to the texture coordinate along the line, for scrolling.
  float textureOffset = 0.0f;

  int positionCount() const { return static_cast<int>(_positions.size()); }
  // Grows with points at the origin or cuts the list; negative counts are
  // refused with an error line.
  void positionCount(int value);
  // Replaces every point; the count becomes the list's size.
  void SetPositions(std::vector<Vector3> positions);
  // An index outside 0..positionCount-1 is refused with an error line.
  void SetPosition(int index, const Vector3& position);
  // The origin (with an error line) for an index out of range.
  Vector3 GetPosition(int index) const;
  const std::vector<Vector3>& GetPositions() const { return _positions; }
  // A point in world space, whatever useWorldSpace says.
  Vector3 WorldPosition(int index) const;

  // The texture coordinate along the line at a point: its fraction of the
  // length (Stretch) or its distance from the first point in world units
  // (Tile), times textureScale.x, plus textureOffset. With textureScale.x
  // set to the length, a stretched texture so repeats once per unit.
  float TextureCoordinate(int index) const;
  // Width and colour at a fraction 0..1 of the way from the first point.
  float WidthAt(float fraction) const;
  Color ColorAt(float fraction) const;

  // Length of the line in world units, along its points (and back to the
  // first when looping).
  float length() const;

  Kind kind() const override { return Kind::Line; }
  // The box through the points, widened by half the larger width.
  Bounds bounds() const override;

 private:
  // False, with an error line, for an index outside the points.
  bool CheckIndex(int index) const;

  std::vector<Vector3> _positions;
};

}  // namespace engine
