/*
 * Folds SDL's window and app events into one paused flag and reports only real changes, so a
 * minimise that also loses the focus pauses once. Causes are not counted: a single resume event
 * ends the pause, however many events led to it.
 */
#include "app/desktop/FocusPause.h"

namespace OrvikDesktop {

bool FocusPause::Set(bool paused) {
  if (paused == _paused) return false;
  _paused = paused;
  return true;
}

bool FocusPause::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      return Set(true);
    case SDL_APP_DIDENTERFOREGROUND:
      return Set(false);
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          return Set(true);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          return Set(false);
        default:
          return false;
      }
    default:
      return false;
  }
}

}  // namespace OrvikDesktop
