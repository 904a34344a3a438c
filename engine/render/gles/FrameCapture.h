#pragma once

#include <cstdint>
#include <vector>

namespace engine::gles {

// The pixels of the current framebuffer, read back after the frame has been
// drawn: RGBA, 8 bits each, top row first (as an image file stores them).
struct FrameCapture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // Reads the whole framebuffer of that size; waits for the GPU to finish.
  bool Read(int framebufferWidth, int framebufferHeight);
  // The pixel at (x, y) counted from the top-left corner; black outside.
  void At(int x, int y, uint8_t out[4]) const;
};

}  // namespace engine::gles
