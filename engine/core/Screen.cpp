/*
 * Holds the screen size shared by the whole program, replacing width and height together or, when
 * either is below 1, neither.
 */
#include "engine/core/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Error("Screen: size " + std::to_string(width) + " x " + std::to_string(height) + " refused");
    return;
  }
  _width = width;
  _height = height;
}

void Screen::ResetStatics() {
  _width = defaultWidth;
  _height = defaultHeight;
}

}  // namespace engine
