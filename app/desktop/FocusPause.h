#pragma once

#include <SDL.h>

namespace OrvikDesktop {

// Whether the game is away from the player: paused when its window loses
// the focus, is minimised or hidden, or the app goes to the background;
// resumed when the focus comes back, the window is restored, or the app
// returns to the foreground.
class FocusPause {
 public:
  // True when the event changed the state.
  bool Handle(const SDL_Event& event);
  bool paused() const { return _paused; }

 private:
  bool Set(bool paused);

  bool _paused = false;
};

}  // namespace OrvikDesktop
