/*
 * Paints simple shapes and text into an in-memory RGB buffer, then halves or saves it. Each shape
 * method rejects non-finite coordinates, clips its bounds to the picture, tests pixel centres and
 * hands the covered ones to Blend, which mixes the colour into the bytes already there. Later
 * calls therefore paint over earlier ones, and call order matters. Text becomes rectangles and
 * goes through FillRect. Downsampled returns a new picture and leaves the source as it was, so it
 * belongs after the last drawing call.
 */
#include "app/sim/Raster.h"

#include <stb/stb_easy_font.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/cli/PngFile.h"

namespace OrvikSim {

namespace {

constexpr float pi = 3.14159265f;

// Signed area test: positive when p is left of a -> b (y downwards).
float Edge(float ax, float ay, float bx, float by, float px, float py) {
  // This is twice the signed area of triangle a, b, p, and zero when p lies on the line. With a
  // (0, 0), b (4, 0) and p (0, 3) it is 4 * 3 - 0 * 0 = 12; swapping a and b gives -12.
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Pixel rows and columns from float coordinates, clamped to `lo`..`hi`
// before the conversion: a float outside int's range, or NaN, cast to int is
// undefined. NaN gives `lo`.
int Floor(float value, int lo, int hi) {
  // The comparison is negated because NaN fails it and so leaves here; `value <= lo` would let NaN
  // pass and come out as `hi`.
  if (!(value > static_cast<float>(lo))) return lo;
  if (!(value < static_cast<float>(hi))) return hi;
  return std::clamp(static_cast<int>(std::floor(value)), lo, hi);
}
int Ceil(float value, int lo, int hi) {
  if (!(value > static_cast<float>(lo))) return lo;
  if (!(value < static_cast<float>(hi))) return hi;
  return std::clamp(static_cast<int>(std::ceil(value)), lo, hi);
}

// A shape with a NaN or infinite coordinate or size is not drawn.
bool AllFinite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// The easy font's quads: four vertices of x, y, z and an RGBA colour.
struct FontVertex {
  // stb_easy_font writes vertices as raw bytes, so this field order and the 16 bytes per vertex
  // must stay.
  float x, y, z;
  unsigned char color[4];
};

}  // namespace

// _pixels is sized from the two members, so they must stay declared before it in the class. A zero
// or negative side becomes 1.
Raster::Raster(int width, int height, Rgb background)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 3) {
  for (size_t i = 0; i < _pixels.size(); i += 3) {
    _pixels[i] = background.r;
    _pixels[i + 1] = background.g;
    _pixels[i + 2] = background.b;
  }
}

Rgb Raster::At(int x, int y) const {
  // Reads outside give black. Downsampled meets this when a side is 1 pixel: the half is still 1,
  // and its second sample lies outside.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 3;
  return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
}

void Raster::Blend(int x, int y, Rgb color, float opacity) {
  if (x < 0 || y < 0 || x >= _width || y >= _height || opacity <= 0.0f) return;
  const float a = std::min(opacity, 1.0f);
  uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 3];
  const auto mix = [a](uint8_t under, uint8_t over) {
    // Rounds to the nearest value: 201 over 100 at opacity 0.5 gives 150.5, stored as 151.
    return static_cast<uint8_t>(std::lround(static_cast<float>(under) + (static_cast<float>(over) - under) * a));
  };
  p[0] = mix(p[0], color.r);
  p[1] = mix(p[1], color.g);
  p[2] = mix(p[2], color.b);
}

void Raster::FillTriangle(float ax, float ay, float bx, float by, float cx, float cy, Rgb color, float opacity) {
  if (!AllFinite({ax, ay, bx, by, cx, cy})) return;
  const float area = Edge(ax, ay, bx, by, cx, cy);
  // Zero area means the corners lie on one line. Huge finite coordinates can still overflow to
  // infinity or NaN, which the second test stops.
  if (!(area != 0.0f) || !std::isfinite(area)) return;
  // Multiplying by the sign lets the corners come in either turning order.
  const float sign = area > 0.0f ? 1.0f : -1.0f;
  // The limits make the loops empty for a shape well off the picture: past the right edge x0 is
  // _width and x1 is _width - 1, past the left edge x0 is 0 and x1 is -1. The circles and Line
  // clip the same way.
  const int x0 = Floor(std::min({ax, bx, cx}), 0, _width);
  const int x1 = Ceil(std::max({ax, bx, cx}), -1, _width - 1);
  const int y0 = Floor(std::min({ay, by, cy}), 0, _height);
  const int y1 = Ceil(std::max({ay, by, cy}), -1, _height - 1);
  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      if (sign * Edge(ax, ay, bx, by, px, py) >= 0.0f && sign * Edge(bx, by, cx, cy, px, py) >= 0.0f &&
          sign * Edge(cx, cy, ax, ay, px, py) >= 0.0f) {
        Blend(x, y, color, opacity);
      }
    }
  }
}

void Raster::FillCircle(float cx, float cy, float radius, Rgb color, float opacity) {
  if (!AllFinite({cx, cy, radius}) || radius <= 0.0f) return;
  const float r2 = radius * radius;
  const int x0 = Floor(cx - radius, 0, _width);
  const int x1 = Ceil(cx + radius, -1, _width - 1);
  const int y1 = Ceil(cy + radius, -1, _height - 1);
  for (int y = Floor(cy - radius, 0, _height); y <= y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - cy;
    for (int x = x0; x <= x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx;
      // Radius 1 around (1, 1) covers a 2 x 2 block: pixel (0, 0) has dx = dy = -0.5, and 0.5 <=
      // 1.
      if (dx * dx + dy * dy <= r2) Blend(x, y, color, opacity);
    }
  }
}

void Raster::StrokeCircle(float cx, float cy, float radius, float width, Rgb color, float opacity, float dash) {
  if (!AllFinite({cx, cy, radius, width, dash})) return;
  // A width above twice the radius would put the inner edge below 0; clamped, the ring becomes a
  // filled disc.
  const float inner = std::max(0.0f, radius - 0.5f * width);
  const float outer = radius + 0.5f * width;
  const int x0 = Floor(cx - outer, 0, _width);
  const int x1 = Ceil(cx + outer, -1, _width - 1);
  const int y1 = Ceil(cy + outer, -1, _height - 1);
  for (int y = Floor(cy - outer, 0, _height); y <= y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - cy;
    for (int x = x0; x <= x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d < inner || d > outer) continue;
      if (dash > 0.0f) {
        // The angle, shifted to 0..2 pi, times the radius is the arc length from the leftmost
        // point. With a dash of 5, an arc length of 7 falls in a gap and 12 (remainder 2) is
        // drawn.
        const float along = (std::atan2(dy, dx) + pi) * radius;
        if (std::fmod(along, 2.0f * dash) > dash) continue;
      }
      Blend(x, y, color, opacity);
    }
  }
}

void Raster::FillRect(float x0, float y0, float x1, float y1, Rgb color, float opacity) {
  if (!AllFinite({x0, y0, x1, y1})) return;
  // Adding 0.5 before the floor picks pixels by their centres, with the end exclusive: 1.2 to 3.6
  // gives 1 to 4, so pixels 1, 2 and 3. Rectangles sharing an edge round it alike and neither
  // overlap nor leave a gap.
  const int left = Floor(std::min(x0, x1) + 0.5f, 0, _width);
  const int right = Floor(std::max(x0, x1) + 0.5f, 0, _width);
  const int top = Floor(std::min(y0, y1) + 0.5f, 0, _height);
  const int bottom = Floor(std::max(y0, y1) + 0.5f, 0, _height);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) Blend(x, y, color, opacity);
  }
}

void Raster::Line(float x0, float y0, float x1, float y1, float width, Rgb color, float opacity) {
  if (!AllFinite({x0, y0, x1, y1, width})) return;
  const float dx = x1 - x0;
  const float dy = y1 - y0;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0.0f) || !std::isfinite(length)) return;
  // (nx, ny) is perpendicular to the line and half its width long; the corners made from it only
  // bound the loops.
  const float nx = -dy / length * 0.5f * width;
  const float ny = dx / length * 0.5f * width;
  // Two triangles would blend their shared edge twice; test the quad whole.
  const float ax = x0 + nx, ay = y0 + ny, bx = x1 + nx, by = y1 + ny;
  const float cx = x1 - nx, cy = y1 - ny, ex = x0 - nx, ey = y0 - ny;
  const int minX = Floor(std::min({ax, bx, cx, ex}), 0, _width);
  const int maxX = Ceil(std::max({ax, bx, cx, ex}), -1, _width - 1);
  const int minY = Floor(std::min({ay, by, cy, ey}), 0, _height);
  const int maxY = Ceil(std::max({ay, by, cy, ey}), -1, _height - 1);
  for (int y = minY; y <= maxY; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = minX; x <= maxX; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      // Distance along the line and distance from it. From (0, 0) to (10, 0) at width 4, pixel (3,
      // 1) gives 3.5 and 1.5 and is drawn. The ends are cut square.
      const float along = ((px - x0) * dx + (py - y0) * dy) / length;
      const float across = std::fabs((px - x0) * dy - (py - y0) * dx) / length;
      if (along >= 0.0f && along <= length && across <= 0.5f * width) Blend(x, y, color, opacity);
    }
  }
}

void Raster::Text(float x, float y, std::string_view text, float scale, Rgb color, float opacity) {
  if (!AllFinite({x, y, scale})) return;
  std::string copy(text);
  // About 270 bytes per character, as the font's notes say; leave room.
  std::vector<FontVertex> vertices(copy.size() * 24 + 64);
  // The font lays the text out from the origin in its own units; position and scale are applied to
  // each quad below.
  const int quads = stb_easy_font_print(0.0f, 0.0f, copy.data(), nullptr, vertices.data(),
                                        static_cast<int>(vertices.size() * sizeof(FontVertex)));
  for (int q = 0; q < quads; ++q) {
    const FontVertex* v = &vertices[static_cast<size_t>(q) * 4];
    const float left = std::min({v[0].x, v[1].x, v[2].x, v[3].x});
    const float right = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
    const float top = std::min({v[0].y, v[1].y, v[2].y, v[3].y});
    const float bottom = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
    FillRect(x + left * scale, y + top * scale, x + right * scale, y + bottom * scale, color, opacity);
  }
}

float Raster::TextWidth(std::string_view text, float scale) {
  std::string copy(text);
  // For text with line breaks this is the width of the longest line.
  return static_cast<float>(stb_easy_font_width(copy.data())) * scale;
}

float Raster::TextHeight(float scale) { return 7.0f * scale; }

Raster Raster::Downsampled() const {
  // An odd last row or column is dropped: 5 pixels become 2.
  Raster half(_width / 2, _height / 2, Rgb{});
  for (int y = 0; y < half._height; ++y) {
    for (int x = 0; x < half._width; ++x) {
      int sum[3] = {0, 0, 0};
      for (int sy = 0; sy < 2; ++sy) {
        for (int sx = 0; sx < 2; ++sx) {
          const Rgb c = At(2 * x + sx, 2 * y + sy);
          sum[0] += c.r;
          sum[1] += c.g;
          sum[2] += c.b;
        }
      }
      uint8_t* p = &half._pixels[(static_cast<size_t>(y) * static_cast<size_t>(half._width) + static_cast<size_t>(x)) * 3];
      // Adding 2 rounds to nearest: 10, 10, 11 and 11 sum to 42, and 44 / 4 = 11.
      for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>((sum[i] + 2) / 4);
    }
  }
  return half;
}

bool Raster::WritePng(const std::string& path, std::string& error) const {
  return OrvikCli::WritePngFile(path, _width, _height, 3, _pixels.data(), error);
}

}  // namespace OrvikSim
