#pragma once

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size, +y up.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  static Rect MinMax(const Vector2& min, const Vector2& max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }

  // Edges included, so a tap on the border of a button counts.
  bool Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x <= xMax() && point.y >= yMin() && point.y <= yMax();
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace engine
