#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace Orvik {

// The character shared by player and opponents. For now it carries the types
// other parts of the game share; the behaviour joins it later.
class Character : public engine::Behaviour {
 public:
  enum class State : int32_t { Idle = 0, Run = 1, Die = 2, Survive = 3 };

  enum class Side : int32_t { None = 0, Player = 1, Opponent = 2 };

  // One character level's designer-set record.
  struct Meta {
    std::string name;
    float upgradeBoardScale = 1.0f;
    engine::Vector3 upgradeBoardPos{0.0f, 0.0f, 0.0f};
  };

  // The character's ranking record of the current battle.
  struct Rank {
    int32_t value = 0;  // 1 = first
  };

  Rank rank;

  State state() const { return _state; }
  void state(State value) { _state = value; }

 private:
  State _state = State::Idle;
};

}  // namespace Orvik
