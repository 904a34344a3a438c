#pragma once

#include "engine/core/Behaviour.h"

namespace Orvik {

// The battle's countdown. For now it only shows itself with its duration;
// the label and the count join it later.
class BattleTimer : public engine::Behaviour {
 public:
  float duration = 0.0f;

  // Activates the timer's object with the countdown's length.
  void Show(float seconds);
};

}  // namespace Orvik
