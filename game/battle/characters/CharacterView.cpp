#include "game/battle/characters/CharacterView.h"

#include "engine/core/Log.h"

namespace Orvik {

void CharacterView::Hide() { engine::Log::Debug("CharacterView.Hide"); }

}  // namespace Orvik
