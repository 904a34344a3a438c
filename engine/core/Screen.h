#pragma once

namespace engine {

// The size of the screen in pixels: 1080 x 1920 (portrait) until the window
// reports its own. Cameras and the UI read it; the desktop app sets it when
// the window is resized.
class Screen {
 public:
  static constexpr int defaultWidth = 1080;
  static constexpr int defaultHeight = 1920;

  static int width() { return _width; }
  static int height() { return _height; }
  // Sizes below 1 are refused with an error line.
  static void SetSize(int width, int height);

  static void ResetStatics();

 private:
  static inline int _width = defaultWidth;
  static inline int _height = defaultHeight;
};

}  // namespace engine
