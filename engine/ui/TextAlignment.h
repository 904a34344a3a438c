#pragma once

#include <cstdint>

namespace engine {

// How a label's block of lines sits in its rect: row * 3 + column, rows
// upper, middle, lower and columns left, centre, right.
enum class TextAlignment : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

}  // namespace engine
