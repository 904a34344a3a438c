#pragma once

#include <SDL.h>

#include <vector>

#include "engine/math/Math.h"

namespace OrvikDesktop {

// Turns SDL's input into the engine's: the mouse and fingers into pointer
// events for the UI event system (which also drives the floating joystick),
// held WASD / arrow keys and a game controller's left stick into the
// joystick's key steering. Everything is queued for the next frame's input
// phase; nothing here touches the game.
class InputRouter {
 public:
  InputRouter() = default;
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // The window's size in points and its framebuffer's in pixels, to turn
  // event coordinates into the engine's screen pixels (+y up).
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  void Handle(const SDL_Event& event);
  // Sends the steering axes when they have changed since the last frame.
  void QueueSteering();
  // Lifts every pointer held down (focus lost: no press may stay stuck).
  void ReleaseAll();

  // The axes from the keys and the stick, each -1..1 (exposed for tests).
  static engine::Vector2 SteeringAxes(const Uint8* keys, float stickX, float stickY);

 private:
  engine::Vector2 FromWindowPoint(float x, float y) const;
  engine::Vector2 FromFinger(float x, float y) const;
  int PointerIdFor(SDL_FingerID finger, bool create);
  void OpenController(int deviceIndex);

  int _windowWidth = 1;
  int _windowHeight = 1;
  int _pixelWidth = 1;
  int _pixelHeight = 1;
  bool _mouseDown = false;
  // Finger n holds pointer id n + 1; the mouse is pointer 0.
  std::vector<SDL_FingerID> _fingers;
  std::vector<bool> _fingerUsed;
  SDL_GameController* _controller = nullptr;
  engine::Vector2 _lastAxes{0.0f};
};

}  // namespace OrvikDesktop
