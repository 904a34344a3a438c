#pragma once

#include <cstddef>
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

// Records the most recent calls and counts them all. The headless programs
// and tests use it; a long run (thousands of battles) holds no more than
// `capacity` calls.
class RecordingVibrator : public Vibrator {
 public:
  struct Call {
    long durationMs = 0;
    int amplitude = 0;
    bool operator==(const Call&) const = default;
  };
  static constexpr std::size_t defaultCapacity = 256;

  explicit RecordingVibrator(std::size_t capacity = defaultCapacity) : _capacity(capacity > 0 ? capacity : 1) {}

  void Vibrate(long durationMs, int amplitude) override {
    ++callCount;
    if (calls.size() >= _capacity) calls.erase(calls.begin());
    calls.push_back({durationMs, amplitude});
  }

  std::size_t capacity() const { return _capacity; }

  // The most recent calls, oldest first.
  std::vector<Call> calls;
  // Every call since the vibrator was made.
  std::size_t callCount = 0;

 private:
  std::size_t _capacity;
};

}  // namespace engine
