#pragma once

namespace Orvik {

class GameSettings;

// Owner of the progression rules. A small stand-in for now: the battle clock
// and the settings asset.
class Gamification {
 public:
  static inline Gamification* Instance = nullptr;

  float battleStartTime = 0.0f;
  GameSettings* gameSettings = nullptr;
};

}  // namespace Orvik
