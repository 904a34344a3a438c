#include "game/battle/characters/CharacterView.h"

namespace Orvik {

void CharacterView::Hide() {}

}  // namespace Orvik
