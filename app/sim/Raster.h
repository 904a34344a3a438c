#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace OrvikSim {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

// A plain RGB picture with the few drawing operations the map needs, each
// blended by an opacity (0..1). Coordinates are pixels, x to the right and
// y downwards; a pixel is covered when its centre is inside the shape. Draw
// at twice the size and Downsampled() for smooth edges. Coordinates far off
// the picture are clipped; a shape with a NaN or infinite coordinate or size
// draws nothing.
class Raster {
 public:
  Raster(int width, int height, Rgb background);

  int width() const { return _width; }
  int height() const { return _height; }
  Rgb At(int x, int y) const;

  void FillTriangle(float ax, float ay, float bx, float by, float cx, float cy, Rgb color, float opacity = 1.0f);
  void FillCircle(float cx, float cy, float radius, Rgb color, float opacity = 1.0f);
  // A ring of `width` around `radius`; with `dash` > 0, dashes and gaps of
  // that many pixels along the circle.
  void StrokeCircle(float cx, float cy, float radius, float width, Rgb color, float opacity = 1.0f,
                    float dash = 0.0f);
  void FillRect(float x0, float y0, float x1, float y1, Rgb color, float opacity = 1.0f);
  void Line(float x0, float y0, float x1, float y1, float width, Rgb color, float opacity = 1.0f);
  // Text in a small built-in font, its top-left corner at (x, y), each font
  // pixel `scale` pixels. Width of a text in pixels at that scale:
  void Text(float x, float y, std::string_view text, float scale, Rgb color, float opacity = 1.0f);
  static float TextWidth(std::string_view text, float scale);
  static float TextHeight(float scale);

  // Half the size, each pixel the mean of a 2 x 2 block.
  Raster Downsampled() const;
  // Written like a save (whole, no link followed); false with the reason.
  bool WritePng(const std::string& path, std::string& error) const;

 private:
  void Blend(int x, int y, Rgb color, float opacity);

  int _width;
  int _height;
  std::vector<uint8_t> _pixels;  // RGB, row by row from the top
};

}  // namespace OrvikSim
