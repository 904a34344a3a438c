#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "game/battle/characters/Character.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Orvik {

// One row of the end screen's ranking: place, name and share of points,
// styled for a surviving (index 0) or an eliminated (index 1) character.
class BattlResultRank : public engine::Behaviour {
 public:
  engine::Image* background = nullptr;               // designer-set
  std::array<std::string, 2> backgroundSprites;      // designer-set
  std::array<std::string, 2> fontAssets;             // designer-set
  std::array<engine::Color, 2> textColors;           // designer-set
  engine::Text* rankTxt = nullptr;                   // designer-set
  engine::Text* nameTxt = nullptr;                   // designer-set
  engine::Text* percentTxt = nullptr;                // designer-set
  engine::GameObject* failIcon = nullptr;            // designer-set
  Character::State prevState = Character::State::Idle;

  // `rank` the place (1 first), `percent` the share of points (0-100).
  void Show(Character::State state, Character::Side side, int rank, float percent);

  // "12<size=48>th</size>".
  static std::string RankText(int rank);
  // The whole part, then the point, the two decimals and the percent sign
  // drawn smaller: 7.5 -> "7<size=40>.50</size> <size=36>%</size>".
  static std::string PercentText(float percent);
  static constexpr int minRandomNameNumber = 1000;
  static constexpr int maxRandomNameNumber = 9999;  // excluded

 private:
  void Style(Character::State state);
};

}  // namespace Orvik
