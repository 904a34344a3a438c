#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace Orvik {

// The battle's countdown, shown once a character holds more than half of
// all points. It counts down in game time as "00:30" ... "00:00", pulses
// each time the shown second drops (and ticks through the last ten), and at
// zero ends the battle by time-out once: BattleTimeout goes out, the ranking
// settles the result, and the label stays on a red 00:00 until hidden.
class BattleTimer : public engine::Behaviour {
 public:
  engine::Text* countdownTxt = nullptr;        // designer-set
  engine::Animation* countdownAnim = nullptr;  // designer-set; a pulse
  // Game time at which the count reaches zero; 0 while none runs.
  float endTime = 0.0f;

  // Shown and counting (true from Show to Hide, also on the red 00:00).
  bool isActive() const { return _isActive; }

  int32_t currentMinutes = 0;
  // The lowest whole second shown so far.
  int32_t currentSeconds = 0;

  // Shows the timer counting `duration` seconds from now (plus 0.1 s, so the
  // first second shown is the whole duration) and plays TimeStart.
  void Show(float duration);
  // Hides it; a count that runs stops without a time-out.
  void Hide();
  // Writes "{minutes:00}:{seconds:00}"; a second below the lowest shown so
  // far pulses, and in the last ten seconds ticks.
  void TimeHandler(int32_t minutes, int32_t seconds);

 protected:
  void Update() override;

 private:
  bool _isActive = false;
};

}  // namespace Orvik
