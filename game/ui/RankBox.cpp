#include "game/ui/RankBox.h"

#include "engine/ui/RectTransform.h"

namespace Orvik {

engine::Vector2 RankBox::position() const {
  const auto* rect = GetComponent<engine::RectTransform>();
  return rect != nullptr ? rect->anchoredPosition() : engine::Vector2(0.0f);
}

engine::Vector2 RankBox::size() const {
  const auto* rect = GetComponent<engine::RectTransform>();
  return rect != nullptr ? rect->sizeDelta() : engine::Vector2(0.0f);
}

void RankBox::Refresh(const Character::Rank& rank, bool animated) {
  (void)animated;
  currentRank = rank.value;
}

void RankBox::Move(engine::Vector2 position, engine::Vector2 size) {
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition(position);
    rect->sizeDelta(size);
  }
}

void RankBox::CharacterEliminated() {}

}  // namespace Orvik
