/*
 * Takes the number of model steps from the level table's length.
 */
#include "game/core/CharacterSettings.h"

namespace Orvik {

int CharacterSettings::battleCharacterUpgradeCount() const {
  return static_cast<int>(assetUpgradeLevels.size());
}

}  // namespace Orvik
