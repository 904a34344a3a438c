/*
 * Presents a character's rank as texts, an icon and a box colour, and slides the box between
 * slots. Refresh remembers the last place in _currentRank and rebuilds the label only when it
 * differs. Move starts two tweens whose updates come back through UpdatePosition and UpdateSize,
 * and these share the rect cached by OwnRect. SetStateColor paints the box for Refresh and
 * CharacterEliminated.
 */
#include "game/ui/RankBox.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/Extensions.h"

namespace Orvik {

namespace {

constexpr float kSlideTime = 0.4f;
// These index stateColors, so the designer's list has to keep this order.
constexpr size_t kInPlay = 0;
constexpr size_t kEliminated = 1;

}  // namespace

engine::RectTransform* RankBox::OwnRect() const {
  // A failed lookup is not remembered: the next call tries again.
  if (!_rect) _rect = GetComponent<engine::RectTransform>();
  return _rect.get();
}

engine::Vector2 RankBox::position() const {
  const engine::RectTransform* rect = OwnRect();
  return rect != nullptr ? rect->anchoredPosition() : engine::Vector2(0.0f);
}

engine::Vector2 RankBox::size() const {
  const engine::RectTransform* rect = OwnRect();
  return rect != nullptr ? rect->sizeDelta() : engine::Vector2(0.0f);
}

std::string RankBox::RankText(int32_t place) {
  std::string text;
  WriteRankText(place, text);
  return text;
}

void RankBox::WriteRankText(int32_t place, std::string& out) {
  // Sixteen characters hold any int32_t, whose longest form, "-2147483648", takes 11. to_chars
  // adds no terminator, so the end comes from written.ptr.
  std::array<char, 16> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), place);
  out.assign(digits.data(), written.ptr);
  out += "<size=30>";
  out += Extensions::Suffix(place);
  out += "</size>";
}

// The value is printed unscaled: half of all points must arrive as 50, since 0.5 would read
// "0.50%".
std::string RankBox::PercentText(float percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(percent));
  return text;
}

void RankBox::Refresh(const Character::Rank& rank, bool initial) {
  // Refreshed at every point eaten: the place label is rebuilt only when the
  // place changes, and then in buffers that keep their capacity, so neither
  // allocates once each has held its longest text.
  if (rankTxt != nullptr && rank.value != _currentRank) {
    WriteRankText(rank.value, _rankText);
    rankTxt->text(_rankText);
  }
  if (percentTxt != nullptr) percentTxt->text(PercentText(rank.percent));
  _currentRank = rank.value;
  // A plain refresh leaves the icon, the label's visibility and the colour alone, so it does not
  // bring an eliminated box back into play.
  if (!initial) return;
  if (eliminationIcon != nullptr) eliminationIcon->SetActive(false);
  if (rankTxt != nullptr) rankTxt->enabled(true);
  SetStateColor(kInPlay);
}

void RankBox::CharacterEliminated() {
  if (percentTxt != nullptr) percentTxt->text("-");
  if (eliminationIcon != nullptr) eliminationIcon->SetActive(true);
  // Only hidden: the text and _currentRank stay, so an initial refresh with the same place just
  // has to enable the label again.
  if (rankTxt != nullptr) rankTxt->enabled(false);
  SetStateColor(kEliminated);
}

void RankBox::Move(engine::Vector2 pos, engine::Vector2 size) {
  // Must precede the new tweens, as it cancels by object and would stop them too.
  engine::Tween::Cancel(gameObject());
  const engine::RectTransform* rect = OwnRect();
  if (rect == nullptr) {
    engine::Log::Error("RankBox: " + gameObject()->name() + " has no rect to move");
    return;
  }
  // Starts from the present position, so an interrupted slide goes on without a jump. The size
  // tween shares its time and easing, which keeps the two in step.
  engine::Tween::Value(gameObject(), rect->anchoredPosition(), pos, kSlideTime)
      .SetEase(engine::Ease::OutQuad)
      .OnUpdate([this](engine::Vector2 value) { UpdatePosition(value); });
  engine::Tween::Value(gameObject(), rect->sizeDelta(), size, kSlideTime)
      .SetEase(engine::Ease::OutQuad)
      .OnUpdate([this](engine::Vector2 value) { UpdateSize(value); });
}

void RankBox::UpdatePosition(engine::Vector2 value) {
  if (engine::RectTransform* rect = OwnRect()) rect->anchoredPosition(value);
}

void RankBox::UpdateSize(engine::Vector2 value) {
  if (engine::RectTransform* rect = OwnRect()) rect->sizeDelta(value);
}

void RankBox::SetStateColor(size_t state) {
  auto* image = GetComponent<engine::Image>();
  if (image == nullptr) {
    engine::Log::Error("RankBox: " + gameObject()->name() + " has no image to colour");
    return;
  }
  // A list that is too short is logged and the box keeps its present colour.
  if (state >= stateColors.size()) {
    engine::Log::Error("RankBox: " + gameObject()->name() + " has no state colour " + std::to_string(state));
    return;
  }
  image->color(stateColors[state]);
}

}  // namespace Orvik
