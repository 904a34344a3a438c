#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "app/desktop/InputRouter.h"

namespace {

using OrvikDesktop::InputRouter;

TEST(InputRouterTest, KeysAndTheStickSteerTheSameAxes) {
  const struct {
    std::vector<SDL_Scancode> held;
    float stickX, stickY;
    float x, y;
  } cases[] = {
      {{}, 0.0f, 0.0f, 0.0f, 0.0f},
      {{SDL_SCANCODE_W}, 0.0f, 0.0f, 0.0f, 1.0f},
      {{SDL_SCANCODE_UP}, 0.0f, 0.0f, 0.0f, 1.0f},
      {{SDL_SCANCODE_S}, 0.0f, 0.0f, 0.0f, -1.0f},
      {{SDL_SCANCODE_LEFT}, 0.0f, 0.0f, -1.0f, 0.0f},
      {{SDL_SCANCODE_D}, 0.0f, 0.0f, 1.0f, 0.0f},
      // Opposite keys cancel; a diagonal is cut to length 1.
      {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0.0f, 0.0f, 0.0f, 0.0f},
      {{SDL_SCANCODE_W, SDL_SCANCODE_D}, 0.0f, 0.0f, 0.70710677f, 0.70710677f},
      // The stick's y runs down the screen; up on the stick is up in the game.
      {{}, 0.5f, -1.0f, 0.4472136f, 0.8944272f},
      {{}, 0.0f, 0.6f, 0.0f, -0.6f},
      // Keys win over the stick.
      {{SDL_SCANCODE_S}, 1.0f, 0.0f, 0.0f, -1.0f},
  };
  for (const auto& c : cases) {
    Uint8 keys[SDL_NUM_SCANCODES] = {};
    for (SDL_Scancode code : c.held) keys[code] = 1;
    const engine::Vector2 axes = InputRouter::SteeringAxes(keys, c.stickX, c.stickY);
    EXPECT_NEAR(axes.x, c.x, 1e-5f) << "keys held: " << c.held.size() << ", stick " << c.stickX << ", " << c.stickY;
    EXPECT_NEAR(axes.y, c.y, 1e-5f) << "keys held: " << c.held.size() << ", stick " << c.stickX << ", " << c.stickY;
  }
}

}  // namespace
