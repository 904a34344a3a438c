#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "game/battle/characters/Character.h"

namespace Orvik {

// One character's box in the in-battle ranking column. For now the calls the
// ranking makes and the layout it captures; the labels and the slide
// animation join it later.
class RankBox : public engine::Behaviour {
 public:
  int32_t currentRank = 0;

  // Layout position and size (its RectTransform's, or zero without one).
  engine::Vector2 position() const;
  engine::Vector2 size() const;

  void Refresh(const Character::Rank& rank, bool animated);
  void Move(engine::Vector2 position, engine::Vector2 size);
  void CharacterEliminated();
};

}  // namespace Orvik
