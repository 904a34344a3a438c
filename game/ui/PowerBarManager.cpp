#include "game/ui/PowerBarManager.h"

#include "engine/core/Log.h"

namespace Orvik {

void PowerBarManager::UpdatePowerBarPositions() {
  engine::Log::Debug("PowerBarManager.UpdatePowerBarPositions");
}

}  // namespace Orvik
