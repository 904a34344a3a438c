/*
 * Draws one shape per case on a small picture and counts the pixels that took the ink colour. The
 * count tells a skipped shape, which leaves 0, from a clipped one, which covers just the part
 * inside the picture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/sim/Raster.h"

namespace {

using OrvikSim::Raster;
using OrvikSim::Rgb;

constexpr Rgb kSea{0, 0, 255};
constexpr Rgb kInk{255, 255, 255};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Pixels covered by the ink colour.
int InkedPixels(const Raster& raster) {
  // A pixel counts only when all three channels equal the ink, so a blended edge pixel would not.
  int count = 0;
  for (int y = 0; y < raster.height(); ++y) {
    for (int x = 0; x < raster.width(); ++x) {
      const Rgb c = raster.At(x, y);
      if (c.r == kInk.r && c.g == kInk.g && c.b == kInk.b) ++count;
    }
  }
  return count;
}

// Coordinates from a broken map (NaN, infinite, or far beyond int's range)
// never reach an int unchecked: shapes with a NaN or infinite value draw
// nothing, shapes far off the picture are clipped to it.
TEST(Raster, CoordinatesOutsideTheIntRangeOrNotFiniteAreClippedOrSkipped) {
  struct Case {
    std::string name;
    std::function<void(Raster&)> draw;
    int inked;
  };
  const std::vector<Case> cases{
      {"NaN triangle", [](Raster& r) { r.FillTriangle(kNaN, 0, 10, 0, 0, 10, kInk); }, 0},
      {"infinite triangle", [](Raster& r) { r.FillTriangle(-kInf, 0, kInf, 0, 0, kInf, kInk); }, 0},
      {"huge triangle", [](Raster& r) { r.FillTriangle(-1e15f, -1e15f, 1e15f, -1e15f, 0, 1e15f, kInk); }, 16 * 16},
      {"NaN circle", [](Raster& r) { r.FillCircle(8, 8, kNaN, kInk); }, 0},
      {"circle far away", [](Raster& r) { r.FillCircle(1e20f, -1e20f, 4, kInk); }, 0},
      {"infinite ring", [](Raster& r) { r.StrokeCircle(8, 8, kInf, 2, kInk); }, 0},
      {"NaN dashes", [](Raster& r) { r.StrokeCircle(8, 8, 4, 2, kInk, 1.0f, kNaN); }, 0},
      {"NaN rect", [](Raster& r) { r.FillRect(kNaN, 0, 10, 10, kInk); }, 0},
      {"huge rect", [](Raster& r) { r.FillRect(-3e9f, -3e9f, 3e9f, 3e9f, kInk); }, 16 * 16},
      {"NaN line", [](Raster& r) { r.Line(0, 0, kNaN, 8, 2, kInk); }, 0},
      {"infinite line", [](Raster& r) { r.Line(0, 8, kInf, 8, 2, kInk); }, 0},
      {"huge line", [](Raster& r) { r.Line(-1e12f, 8, 1e12f, 8, 2, kInk); }, 16 * 2},
      {"NaN text", [](Raster& r) { r.Text(kNaN, 0, "A", 1, kInk); }, 0},
      {"text far away", [](Raster& r) { r.Text(1e20f, 1e20f, "A", 1e10f, kInk); }, 0},
  };
  for (const Case& c : cases) {
    // A new picture for each case, so ink from one shape is not counted for the next.
    Raster raster(16, 16, kSea);
    c.draw(raster);
    EXPECT_EQ(InkedPixels(raster), c.inked) << c.name;
  }
}

}  // namespace
