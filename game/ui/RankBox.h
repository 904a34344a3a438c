#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "game/battle/characters/Character.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Orvik {

// One character's box in the in-battle ranking column: its place with the
// ordinal suffix drawn small, its share of all points, and once eliminated a
// grey look with an icon. The ranking decides when a box refreshes and where
// it slides; the box only presents that.
//
// Scene shape: the box's own object carries an Image (coloured from
// stateColors) and the RectTransform the slide moves and resizes.
class RankBox : public engine::Behaviour {
 public:
  engine::Text* rankTxt = nullptr;                 // designer-set
  engine::Text* percentTxt = nullptr;              // designer-set
  engine::GameObject* eliminationIcon = nullptr;   // designer-set
  // Box colour: [0] while the character is in play, [1] once eliminated.
  std::vector<engine::Color> stateColors;          // designer-set
  std::vector<std::string> rankLabels = {"st", "nd", "rd", "th", "th"};

  // The place last shown.
  int32_t currentRank() const { return _currentRank; }

  // The box's layout position and size (zero without a rect), as the
  // warm-up records the slots.
  engine::Vector2 position() const;
  engine::Vector2 size() const;

  // Shows the place ("1<size=30>st</size>") and the share ("12.50%"); with
  // `initial` the box is also back in play: icon off, place shown, colour 0.
  void Refresh(const Character::Rank& rank, bool initial);
  // The character is out: share "-", icon on, place hidden, colour 1.
  void CharacterEliminated();
  // Slides to the anchored position and size in 0.4 s (quadratic ease-out),
  // from wherever it is now; a slide still running is stopped first.
  void Move(engine::Vector2 pos, engine::Vector2 size);
  void UpdatePosition(engine::Vector2 value);
  void UpdateSize(engine::Vector2 value);

  // "1<size=30>st</size>" for place 1.
  static std::string RankText(int32_t place);
  // The same written over `out`, whose capacity is kept.
  static void WriteRankText(int32_t place, std::string& out);
  // The share with two decimals and a percent sign: "12.50%".
  static std::string PercentText(float percent);

 private:
  void SetStateColor(size_t state);
  // The box's own rect, looked up once (a slide sets it every frame).
  engine::RectTransform* OwnRect() const;

  int32_t _currentRank = 0;
  // The place label's text, rebuilt in place when the place changes.
  std::string _rankText;
  mutable engine::Ref<engine::RectTransform> _rect;
};

}  // namespace Orvik
