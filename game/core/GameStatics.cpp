/*
 * Returns process-wide state to a fresh start by calling each owner's reset in turn, the engine
 * and platform first and the game's own classes after them.
 */
#include "game/core/GameStatics.h"

#include "engine/core/EngineStatics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/analytics/AnalyticsServices.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/core/Config.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/Gamification.h"
#include "game/core/ProductIdentity.h"
#include "game/services/Analytics.h"
#include "game/services/OrvikBit.h"
#include "game/services/SoundManager.h"
#include "game/services/Utilities.h"
#include "game/ui/TutorialManager.h"

namespace Orvik {

void ResetGameStatics() {
  engine::ResetEngineStatics();
  engine::Platform::ResetStatics();
  // Follows the platform's reset and precedes the game's resets, so those already run with the
  // game's identity in place.
  engine::Platform::SetIdentity(ProductIdentity());
  engine::AnalyticsServices::ResetStatics();

  Config::ResetStatics();
  Utilities::ResetStatics();
  Analytics::ResetStatics();
  GameData::Agent::ResetStatics();
  EventManager::ResetStatics();

  // These resets concern the managers' instances; a new manager with static state needs its line
  // here, or that state carries over into the next test.
  Gamification::ResetStatics();
  OrvikBit::ResetStatics();
  SoundManager::ResetStatics();
  CharacterManager::ResetStatics();
  CollectibleManager::ResetStatics();
  EnvironmentManager::ResetStatics();
  TutorialManager::ResetStatics();
}

}  // namespace Orvik
