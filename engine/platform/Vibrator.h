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

// A device without a motor: does nothing, silently. The default until a
// platform backend installs its own (SdlVibrator).
class NoVibrator : public Vibrator {
 public:
  void Vibrate(long /*durationMs*/, int /*amplitude*/) override {}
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
