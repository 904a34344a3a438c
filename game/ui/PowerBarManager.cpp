#include "game/ui/PowerBarManager.h"

#include "engine/core/Log.h"
#include "game/battle/characters/Character.h"

namespace Orvik {

void PowerBarManager::CreatePowerBar(Character* character) {
  engine::Log::Debug("PowerBarManager.CreatePowerBar " + (character != nullptr ? character->name() : "none"));
}

void PowerBarManager::PoolPowerBar(Character* character) {
  engine::Log::Debug("PowerBarManager.PoolPowerBar " + (character != nullptr ? character->name() : "none"));
}

void PowerBarManager::UpdatePowerBarPositions() {
  engine::Log::Debug("PowerBarManager.UpdatePowerBarPositions");
}

}  // namespace Orvik
