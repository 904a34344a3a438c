#include "game/core/GameStatics.h"

#include "engine/core/EngineStatics.h"
#include "engine/platform/Platform.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/core/Config.h"
#include "game/core/EventManager.h"
#include "game/core/Gamification.h"
#include "game/services/Utilities.h"

namespace Orvik {

void ResetGameStatics() {
  engine::ResetEngineStatics();
  engine::Platform::ResetForTests();

  Config::ResetStatics();
  Utilities::ResetStatics();
  EventManager::ResetStatics();

  Gamification::Instance = nullptr;
  CharacterManager::ResetStatics();
  CollectibleManager::ResetStatics();
  EnvironmentManager::ResetStatics();
}

}  // namespace Orvik
