#pragma once

#include <cstdint>
#include <string>

namespace Orvik {

// What happened in the game flow; travels on EventManager::gameEvent.
enum class GameEventType : int32_t {
  None = 0,
  PrepareForBattle = 10,
  ShallStartBattle = 11,
  CleanUpBattle = 12,
  BattleComplete = 13,
  BattleTimeout = 14,
  ShowMergeManager = 30,
  DidSkipTutorial = 51,
  TutorialComplete = 52,
  ShowGameMenu = 100,
  HideGameMenu = 101,
  ActivateTapBlocker = 102,
  DeactivateTapBlocker = 103,
  ShowProcessIndicator = 104,
  HideProcessIndicator = 105,
  ShowMainBackground = 106,
  HideMainBackground = 107,
  ShowBattleObjects = 108,
  HideBattleObjects = 109,
  ShowDeveloperLog = 110,
  RemoteConfigReady = 111,
  PlayerDidUpgrade = 200,
};

// The enumerator's name ("ActivateTapBlocker"); a value without a name gives
// its number.
std::string ToString(GameEventType value);

}  // namespace Orvik
