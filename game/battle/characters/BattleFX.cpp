/*
 * Turns a BattleFX value into text: named values give their enumerator's name, and a number
 * outside them falls through the switch to its decimal digits.
 */
#include "game/battle/characters/BattleFX.h"

namespace Orvik {

std::string ToString(BattleFX type) {
  switch (type) {
    case BattleFX::None:
      return "None";
    case BattleFX::CollectPoint:
      return "CollectPoint";
    case BattleFX::BattleLevelUpgrade:
      return "BattleLevelUpgrade";
    case BattleFX::BattleCharacterLevelUpgrade:
      return "BattleCharacterLevelUpgrade";
    case BattleFX::Elimination:
      return "Elimination";
  }
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace Orvik
