/*
 * Turns a vibration request into a rumble on a haptic device or game controller. The first Vibrate
 * with a positive duration looks for a device; later calls reuse what it found, and the destructor
 * closes it before shutting down the subsystems that were started.
 */
#include "engine/platform/sdl/SdlVibrator.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
constexpr float kGentlestRumble = 0.25f;
constexpr long kLongestRumbleMs = 10000;
}  // namespace

SdlVibrator::~SdlVibrator() {
  if (_haptic != nullptr) SDL_HapticClose(static_cast<SDL_Haptic*>(_haptic));
  if (_controller != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
  if (_hapticUp) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  if (_controllerUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

float SdlVibrator::RumbleStrength(int amplitude) {
  // Amplitude 5 gives 0.25 + 0.75 * 4/254, about 0.26; 0 and below count as 1 and give 0.25.
  const float scale = static_cast<float>(std::clamp(amplitude, 1, 255) - 1) / 254.0f;
  return kGentlestRumble + (1.0f - kGentlestRumble) * scale;
}

void SdlVibrator::OpenDevice() {
  _hapticUp = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  if (_hapticUp && SDL_NumHaptics() > 0) {
    SDL_Haptic* haptic = SDL_HapticOpen(0);
    // An open device that cannot rumble is closed again, so _haptic is set only when rumble is
    // ready.
    if (haptic != nullptr && SDL_HapticRumbleInit(haptic) != 0) {
      SDL_HapticClose(haptic);
      haptic = nullptr;
    }
    _haptic = haptic;
  }
  if (_haptic != nullptr) return;
  _controllerUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!_controllerUp) return;
  for (int index = 0; index < SDL_NumJoysticks() && _controller == nullptr; ++index) {
    if (!SDL_IsGameController(index)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(index);
    if (controller == nullptr) continue;
    if (SDL_GameControllerHasRumble(controller)) {
      _controller = controller;
    } else {
      SDL_GameControllerClose(controller);
    }
  }
}

void SdlVibrator::Vibrate(long durationMs, int amplitude) {
  if (durationMs <= 0) return;
  if (!_triedOpen) {
    // Set before the search, so a machine without a motor is searched once and not on each call.
    _triedOpen = true;
    OpenDevice();
  }
  const float strength = RumbleStrength(amplitude);
  const auto length = static_cast<Uint32>(std::min(durationMs, kLongestRumbleMs));
  if (_haptic != nullptr) {
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(_haptic), strength, length);
  } else if (_controller != nullptr) {
    // Maps 0.25..1 onto 16383..65535, the same for both motors.
    const auto motor = static_cast<Uint16>(strength * 0xFFFF);
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(_controller), motor, motor, length);
  }
  // No motor on this device: nothing to do.
}

}  // namespace engine
