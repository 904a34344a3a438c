/*
 * Translates SDL's mouse, touch and controller events, and the sampled key state, into EventSystem
 * calls, with positions in framebuffer pixels and y running up. Handle acts on events as they
 * arrive, QueueSteering samples keys and stick and sends only changes, and ReleaseAll ends
 * whatever is still held. They share the mouse flag, the finger table and the last axes sent,
 * which keep each release paired with a press. SetSizes must have the current sizes before
 * positions are converted.
 */
#include "app/desktop/InputRouter.h"

#include <cmath>

#include "engine/ui/EventSystem.h"

namespace OrvikDesktop {

namespace {

// Stick travel below this reads as centred: worn sticks rest off-centre.
constexpr float kStickDeadZone = 0.2f;

// Raw -32768 divides to slightly below -1, hence the clamp. Values outside the dead zone are not
// rescaled: 6000 (about 0.18) becomes 0, while 8000 stays about 0.24.
float StickAxis(Sint16 raw) {
  float value = static_cast<float>(raw) / 32767.0f;
  if (value < -1.0f) value = -1.0f;
  return std::fabs(value) < kStickDeadZone ? 0.0f : value;
}

}  // namespace

InputRouter::~InputRouter() {
  if (_controller != nullptr) SDL_GameControllerClose(_controller);
}

void InputRouter::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // Sizes of zero or less become 1, so FromWindowPoint never divides by zero.
  _windowWidth = windowWidth > 0 ? windowWidth : 1;
  _windowHeight = windowHeight > 0 ? windowHeight : 1;
  _pixelWidth = pixelWidth > 0 ? pixelWidth : 1;
  _pixelHeight = pixelHeight > 0 ? pixelHeight : 1;
}

// With a 540x960 window on 1080x1920 pixels, the point (270, 240) becomes (540, 1440): doubled,
// then y flipped.
engine::Vector2 InputRouter::FromWindowPoint(float x, float y) const {
  const float sx = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
  const float sy = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
  return {x * sx, static_cast<float>(_pixelHeight) - y * sy};
}

// SDL gives finger positions as fractions of the window, so only the pixel size is needed.
engine::Vector2 InputRouter::FromFinger(float x, float y) const {
  return {x * static_cast<float>(_pixelWidth), (1.0f - y) * static_cast<float>(_pixelHeight)};
}

// A finger's id is its slot plus one, leaving 0 for the mouse. Freed slots are reused first: with
// fingers 1 and 2 down, lifting the first gives id 1 to the next touch. Without `create`, an
// unknown finger yields -1.
int InputRouter::PointerIdFor(SDL_FingerID finger, bool create) {
  for (size_t i = 0; i < _fingers.size(); ++i) {
    if (_fingerUsed[i] && _fingers[i] == finger) return static_cast<int>(i) + 1;
  }
  if (!create) return -1;
  for (size_t i = 0; i < _fingers.size(); ++i) {
    if (!_fingerUsed[i]) {
      _fingers[i] = finger;
      _fingerUsed[i] = true;
      return static_cast<int>(i) + 1;
    }
  }
  _fingers.push_back(finger);
  _fingerUsed.push_back(true);
  return static_cast<int>(_fingers.size());
}

void InputRouter::OpenController(int deviceIndex) {
  // The first controller opened is kept; others are ignored while it is connected.
  if (_controller != nullptr || !SDL_IsGameController(deviceIndex)) return;
  _controller = SDL_GameControllerOpen(deviceIndex);
}

void InputRouter::Handle(const SDL_Event& event) {
  using engine::EventSystem;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches come as finger events; SDL's mouse copies of them are skipped.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      _mouseDown = true;
      EventSystem::PointerDownAtScreen(FromWindowPoint(static_cast<float>(event.button.x),
                                                       static_cast<float>(event.button.y)));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return;
      EventSystem::PointerMoveAtScreen(FromWindowPoint(static_cast<float>(event.motion.x),
                                                       static_cast<float>(event.motion.y)));
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown) return;
      _mouseDown = false;
      EventSystem::PointerUpAtScreen(FromWindowPoint(static_cast<float>(event.button.x),
                                                     static_cast<float>(event.button.y)));
      return;
    case SDL_FINGERDOWN:
      EventSystem::PointerDownAtScreen(FromFinger(event.tfinger.x, event.tfinger.y),
                                       PointerIdFor(event.tfinger.fingerId, true));
      return;
    case SDL_FINGERMOTION: {
      const int id = PointerIdFor(event.tfinger.fingerId, false);
      if (id > 0) EventSystem::PointerMoveAtScreen(FromFinger(event.tfinger.x, event.tfinger.y), id);
      return;
    }
    case SDL_FINGERUP: {
      const int id = PointerIdFor(event.tfinger.fingerId, false);
      if (id <= 0) return;
      EventSystem::PointerUpAtScreen(FromFinger(event.tfinger.x, event.tfinger.y), id);
      // The slot is freed only after the release is sent, since from here on the id may go to
      // another finger.
      _fingerUsed[static_cast<size_t>(id - 1)] = false;
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      // SDL passes a device index when a controller is added but an instance id when one is
      // removed, so the open controller's instance id is compared.
      if (_controller != nullptr &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller)) == event.cdevice.which) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
      }
      return;
    default:
      return;
  }
}

engine::Vector2 InputRouter::SteeringAxes(const Uint8* keys, float stickX, float stickY) {
  engine::Vector2 axes(0.0f);
  if (keys != nullptr) {
    if (keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT]) axes.x += 1.0f;
    if (keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT]) axes.x -= 1.0f;
    if (keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP]) axes.y += 1.0f;
    if (keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN]) axes.y -= 1.0f;
  }
  // Keys win over the stick when both are in use; the stick's y runs down.
  if (axes.x == 0.0f && axes.y == 0.0f) axes = engine::Vector2(stickX, -stickY);
  // Two keys give (1, 1), scaled to about (0.71, 0.71) so diagonals are no stronger; a half-pushed
  // stick keeps its shorter length.
  const float length = glm::length(axes);
  return length > 1.0f ? axes / length : axes;
}

void InputRouter::QueueSteering() {
  float stickX = 0.0f;
  float stickY = 0.0f;
  if (_controller != nullptr) {
    stickX = StickAxis(SDL_GameControllerGetAxis(_controller, SDL_CONTROLLER_AXIS_LEFTX));
    stickY = StickAxis(SDL_GameControllerGetAxis(_controller, SDL_CONTROLLER_AXIS_LEFTY));
  }
  const engine::Vector2 axes = SteeringAxes(SDL_GetKeyboardState(nullptr), stickX, stickY);
  // A key held over many frames is sent once, and letting go sends the zero.
  if (axes == _lastAxes) return;
  _lastAxes = axes;
  engine::EventSystem::SteerWithKeys(axes);
}

void InputRouter::ReleaseAll() {
  using engine::EventSystem;
  if (_mouseDown) EventSystem::Release(0);
  _mouseDown = false;
  for (size_t i = 0; i < _fingers.size(); ++i) {
    if (_fingerUsed[i]) EventSystem::Release(static_cast<int>(i) + 1);
    _fingerUsed[i] = false;
  }
  // Clearing the stored axes lets the next QueueSteering send a key that is still held as a new
  // change.
  if (_lastAxes != engine::Vector2(0.0f)) {
    _lastAxes = engine::Vector2(0.0f);
    EventSystem::SteerWithKeys(_lastAxes);
  }
}

}  // namespace OrvikDesktop
