/*
 * Advances the game clock by the deltas it is handed, while the real-time reading comes from a
 * steady clock.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

namespace {
const auto processStart = std::chrono::steady_clock::now();
}  // namespace

float Time::realtimeSinceStartup() {
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - processStart).count();
}

void Time::BeginFrame(double deltaSeconds) {
  _deltaTime = static_cast<float>(deltaSeconds);
  // Summed in double, since a growing float total would lose small deltas.
  _time += deltaSeconds;
  ++_frameCount;
}

void Time::ResetStatics() {
  _time = 0.0;
  _deltaTime = 0.0f;
  _frameCount = 0;
  _inFixedStep = false;
  _targetFrameRate = -1;
  _vSyncCount = 1;
}

}  // namespace engine
