/*
 * Copies the framebuffer into tightly packed rows and flips them, so that At can index pixels from
 * the top-left corner. Read needs a current GL context.
 */
#include "engine/render/gles/FrameCapture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::gles {

bool FrameCapture::Read(int framebufferWidth, int framebufferHeight) {
  if (framebufferWidth < 1 || framebufferHeight < 1) {
    Log::Error("Frame capture: the framebuffer has no pixels");
    return false;
  }
  width = framebufferWidth;
  height = framebufferHeight;
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  // Packs rows without padding: under an alignment of 8, a 3-pixel row of 12 bytes would take 16
  // and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) {
    Log::Error("Frame capture: reading the framebuffer failed");
    return false;
  }
  // GL reads bottom row first; turn it over in place.
  std::vector<uint8_t> swap(row);
  // Stops at half the height, or rows would be swapped back; with 5 rows, 0 and 4 then 1 and 3
  // change places, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* top = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* bottom = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  return true;
}

void FrameCapture::At(int x, int y, uint8_t out[4]) const {
  if (x < 0 || y < 0 || x >= width || y >= height) {
    std::fill(out, out + 4, uint8_t{0});
    return;
  }
  // In a 10-wide image, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  std::memcpy(out, rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4,
              4);
}

}  // namespace engine::gles
