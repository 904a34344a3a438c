#pragma once

#include "engine/platform/Vibrator.h"

namespace engine {

// Rumbles the first SDL haptic device, if there is one; otherwise does
// nothing, silently. The device is opened on first use.
class SdlVibrator : public Vibrator {
 public:
  SdlVibrator() = default;
  ~SdlVibrator() override;
  SdlVibrator(const SdlVibrator&) = delete;
  SdlVibrator& operator=(const SdlVibrator&) = delete;

  void Vibrate(long durationMs, int amplitude) override;

 private:
  bool _triedOpen = false;
  bool _subsystemUp = false;
  void* _haptic = nullptr;  // SDL_Haptic*, kept opaque so no SDL header leaks out
};

}  // namespace engine
