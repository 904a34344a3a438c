#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine::gles::testing {

// A hidden SDL window with a GLES 3.0 context (SDL's offscreen video driver,
// no display needed) and a framebuffer object of the size asked for, which
// is bound for drawing and reading.
class OffscreenGl {
 public:
  OffscreenGl(int width, int height);
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  // Empty when the context and framebuffer were made; else why not.
  const std::string& failure() const { return _failure; }
  int width() const { return _width; }
  int height() const { return _height; }

  void Clear(const Color& color) const;
  // Reads the framebuffer back; pixels are addressed from the lower-left.
  void Read();
  Color32 At(int x, int y) const;

 private:
  std::string _failure;
  void* _window = nullptr;
  void* _context = nullptr;
  GLuint _framebuffer = 0;
  GLuint _colorBuffer = 0;
  int _width = 0;
  int _height = 0;
  std::vector<uint8_t> _pixels;
};

}  // namespace engine::gles::testing
