#include "app/desktop/GameWindow.h"

namespace OrvikDesktop {

GameWindow::~GameWindow() {
  if (_context != nullptr) SDL_GL_DeleteContext(_context);
  if (_window != nullptr) SDL_DestroyWindow(_window);
}

bool GameWindow::Open(const char* title, int width, int height, std::string& error) {
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video did not start: ") + SDL_GetError();
    return false;
  }
  // OpenGL ES 3.0 exactly: the driver here offers more, phones may not.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // 16-bit depth: plenty for the game's near 0.3 / far 300 view of low
  // islands, and half the depth traffic of 24 bits, which a software
  // rasteriser at 1080 x 1920 feels in every frame.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // After the attributes, which choose the library. It stays loaded until
  // the process ends: SDL would unload it with the last window, and the
  // driver's lasting allocations would then read as leaks from an unknown
  // module. So one load of our own, never undone.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    error = std::string("no GL library: ") + SDL_GetError();
    return false;
  }
  _window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (_window == nullptr) {
    error = std::string("the window could not be made: ") + SDL_GetError();
    return false;
  }
  _context = SDL_GL_CreateContext(_window);
  if (_context == nullptr) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(_window, _context);
  return true;
}

void GameWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(_window, &width, &height);
}

void GameWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }

void GameWindow::UseVsync(bool on) {
  _vsync = on && SDL_GL_SetSwapInterval(1) == 0;
  if (!_vsync) SDL_GL_SetSwapInterval(0);
}

int GameWindow::refreshRate() const {
  SDL_DisplayMode mode;
  if (_window == nullptr || SDL_GetWindowDisplayMode(_window, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void GameWindow::Present() { SDL_GL_SwapWindow(_window); }

}  // namespace OrvikDesktop
