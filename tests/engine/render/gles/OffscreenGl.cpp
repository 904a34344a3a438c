/*
 * Makes a GLES 3.0 context on a hidden SDL window and draws into a framebuffer object of its own,
 * whose pixels tests read back. The constructor stops at the first step that fails and leaves the
 * reason in _failure, so callers check that before they draw. Clear readies the target, the caller
 * draws, and Read copies the result to memory. At looks pixels up in that copy, so a Read has to
 * come first, and drawing done since the last Read does not show.
 */
#include "tests/engine/render/gles/OffscreenGl.h"

#include <SDL.h>

#include <cstdlib>

namespace engine::gles::testing {

OffscreenGl::OffscreenGl(int width, int height) : _width(width), _height(height) {
  // No display is needed: SDL's offscreen driver renders through EGL.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    _failure = std::string("SDL video: ") + SDL_GetError();
    return;
  }
  // SDL applies these attributes when the window is made, so they are set before it.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("ui test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  _window = window;
  if (window == nullptr) {
    _failure = std::string("window: ") + SDL_GetError();
    return;
  }
  _context = SDL_GL_CreateContext(window);
  if (_context == nullptr) {
    _failure = std::string("GLES 3 context: ") + SDL_GetError();
    return;
  }
  glGenFramebuffers(1, &_framebuffer);
  glGenRenderbuffers(1, &_colorBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) _failure = "framebuffer incomplete";
}

OffscreenGl::~OffscreenGl() {
  // Deleting GL objects needs a live context, so they go first, then the context, then its window.
  if (_context != nullptr) {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_colorBuffer);
    SDL_GL_DeleteContext(_context);
  }
  if (_window != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGl::Clear(const Color& color) const {
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, _width, _height);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void OffscreenGl::Read() {
  _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
}

Color32 OffscreenGl::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
  // Four bytes a pixel, rows from the bottom up: at width 16, pixel (2, 1) starts at byte (1 * 16
  // + 2) * 4 = 72.
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
  return {_pixels[at], _pixels[at + 1], _pixels[at + 2], _pixels[at + 3]};
}

}  // namespace engine::gles::testing
