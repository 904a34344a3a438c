/*
 * Fills one ranking row from a character's result. Show restyles the row only when the state
 * differs from the last one shown, then writes the texts. Style has to come first, because it
 * switches the percent label on or off and Show reads that switch before writing the share.
 */
#include "game/ui/BattlResultRank.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/Extensions.h"

namespace Orvik {

std::string BattlResultRank::RankText(int rank) {
  return std::to_string(rank) + "<size=48>" + Extensions::Suffix(rank) + "</size>";
}

// Formatted by hand so the whole part and the decimals are split at the same
// point whatever the process locale.
std::string BattlResultRank::PercentText(float percent) {
  // Rounding to whole hundredths before splitting lets a carry reach the whole part: 99.996
  // becomes 10000 and reads 100.00, not 99.100.
  const int64_t hundredths = std::llround(static_cast<double>(percent) * 100.0);
  const int64_t magnitude = std::llabs(hundredths);
  const int64_t fraction = magnitude % 100;
  std::string text;
  // The sign is added separately, since the whole part of -0.5 is 0 and would lose it. A value
  // that rounds to 0 gets no minus.
  if (hundredths < 0) text.push_back('-');
  text.append(std::to_string(magnitude / 100));
  text.append("<size=40>.");
  // 7.05 leaves a fraction of 5, which needs the zero to read .05.
  if (fraction < 10) text.push_back('0');
  text.append(std::to_string(fraction));
  text.append("</size> <size=36>%</size>");
  return text;
}

void BattlResultRank::Style(Character::State state) {
  // Every state other than Survive takes the eliminated look.
  const size_t k = state == Character::State::Survive ? 0 : 1;
  for (engine::Text* label : {rankTxt, nameTxt, percentTxt}) {
    if (label == nullptr) continue;
    label->font(fontAssets[k]);
    label->color(textColors[k]);
  }
  if (background != nullptr) background->sprite(backgroundSprites[k]);
  if (percentTxt != nullptr) percentTxt->enabled(k == 0);
  if (failIcon != nullptr) failIcon->SetActive(k == 1);
}

void BattlResultRank::Show(Character::State state, Character::Side side, int rank, float percent) {
  if (state != prevState) {
    Style(state);
    prevState = state;
  }
  if (rankTxt != nullptr) rankTxt->text(RankText(rank));
  if (nameTxt != nullptr) {
    nameTxt->text(side == Character::Side::Player
                      ? std::string("YOU")
                      : "Player #" + std::to_string(engine::Random::Range(minRandomNameNumber, maxRandomNameNumber)));
  }
  if (percentTxt != nullptr && percentTxt->enabled()) percentTxt->text(PercentText(percent));
}

}  // namespace Orvik
