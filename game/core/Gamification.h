#pragma once

#include "engine/core/Behaviour.h"

namespace Orvik {

class GameSettings;

// Owner of the progression rules. A small stand-in for now: the single
// instance, the battle clock and the settings asset.
class Gamification : public engine::Behaviour {
 public:
  static inline Gamification* Instance = nullptr;

  // Set by the first joystick press of a battle (Config::isPointerDown).
  float battleStartTime = 0.0f;
  GameSettings* gameSettings = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Orvik
