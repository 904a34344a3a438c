#pragma once

#include <SDL.h>

#include <string>

namespace OrvikDesktop {

// The SDL window with its OpenGL ES 3.0 context: portrait, resizable and
// high-DPI aware. With SDL_VIDEODRIVER=offscreen it renders through EGL with
// no display at all.
class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Initialises SDL's video and opens the window and its context; false with
  // the reason in `error` when either cannot be had.
  bool Open(const char* title, int width, int height, std::string& error);
  bool isOpen() const { return _context != nullptr; }

  // The framebuffer's size in pixels (larger than the window's points on a
  // high-DPI screen).
  void DrawableSize(int& width, int& height) const;
  // The window's size in points, as mouse events count them.
  void WindowSize(int& width, int& height) const;
  // Swaps with the display's refresh when asked and available.
  void UseVsync(bool on);
  bool vsyncOn() const { return _vsync; }
  // The display's refresh rate in hertz; 0 when unknown.
  int refreshRate() const;
  void Present();

  SDL_Window* window() const { return _window; }

 private:
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  bool _vsync = false;
};

}  // namespace OrvikDesktop
