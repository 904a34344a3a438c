#include "engine/platform/sdl/SdlVibrator.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SdlVibrator::~SdlVibrator() {
  if (_haptic != nullptr) SDL_HapticClose(static_cast<SDL_Haptic*>(_haptic));
  if (_subsystemUp) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlVibrator::Vibrate(long durationMs, int amplitude) {
  if (durationMs <= 0) return;
  if (!_triedOpen) {
    _triedOpen = true;
    _subsystemUp = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (_subsystemUp && SDL_NumHaptics() > 0) {
      SDL_Haptic* haptic = SDL_HapticOpen(0);
      if (haptic != nullptr && SDL_HapticRumbleInit(haptic) != 0) {
        SDL_HapticClose(haptic);
        haptic = nullptr;
      }
      _haptic = haptic;
    }
  }
  if (_haptic == nullptr) return;  // no motor on this device: nothing to do
  float strength = static_cast<float>(std::clamp(amplitude, 1, 255)) / 255.0f;
  auto length = static_cast<Uint32>(std::min<long>(durationMs, 10000));
  SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(_haptic), strength, length);
}

}  // namespace engine
