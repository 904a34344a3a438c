#pragma once

#include <vector>

namespace engine {

// The device's vibration motor.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  // `amplitude` on a scale of 1 to 255.
  virtual void Vibrate(long durationMs, int amplitude) = 0;
};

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

// Records every call.
class RecordingVibrator : public Vibrator {
 public:
  struct Call {
    long durationMs = 0;
    int amplitude = 0;
    bool operator==(const Call&) const = default;
  };

  void Vibrate(long durationMs, int amplitude) override { calls.push_back({durationMs, amplitude}); }

  std::vector<Call> calls;
};

}  // namespace engine
