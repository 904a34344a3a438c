#pragma once

#include "engine/platform/Vibrator.h"

namespace engine {

// Rumbles the first SDL haptic device that can rumble, else the first game
// controller that can; otherwise does nothing, silently. The devices are
// looked for on first use.
class SdlVibrator : public Vibrator {
 public:
  SdlVibrator() = default;
  ~SdlVibrator() override;
  SdlVibrator(const SdlVibrator&) = delete;
  SdlVibrator& operator=(const SdlVibrator&) = delete;

  void Vibrate(long durationMs, int amplitude) override;

  // The rumble strength (0..1) for an amplitude of 1..255 (clamped). A phone
  // motor is felt from its lowest amplitudes while a rumble motor barely
  // turns below a quarter of its strength, so the scale starts there: the
  // game's light tap (amplitude 5) is a gentle rumble, 255 a full one.
  static float RumbleStrength(int amplitude);

 private:
  void OpenDevice();

  bool _triedOpen = false;
  bool _hapticUp = false;
  bool _controllerUp = false;
  void* _haptic = nullptr;      // SDL_Haptic*, kept opaque so no SDL header leaks out
  void* _controller = nullptr;  // SDL_GameController*
};

}  // namespace engine
