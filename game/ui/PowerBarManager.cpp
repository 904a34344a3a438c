#include "game/ui/PowerBarManager.h"

#include "engine/core/Log.h"

namespace Orvik {

void PowerBarManager::CreatePowerBar(Character* character) { (void)character; }

void PowerBarManager::PoolPowerBar(Character* character) { (void)character; }

void PowerBarManager::UpdatePowerBarPositions() {
  engine::Log::Debug("PowerBarManager.UpdatePowerBarPositions");
}

}  // namespace Orvik
