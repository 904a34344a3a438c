/*
 * Gives game events a readable name through a plain switch, with the number as fallback.
 */
#include "game/core/GameEventType.h"

namespace Orvik {

// The switch has no default, so compilers that check enum switches can warn when a new enumerator
// lacks a case. The names are spelled out by hand, so renaming an enumerator means changing its
// string here as well.
std::string ToString(GameEventType value) {
  switch (value) {
    case GameEventType::None: return "None";
    case GameEventType::PrepareForBattle: return "PrepareForBattle";
    case GameEventType::ShallStartBattle: return "ShallStartBattle";
    case GameEventType::CleanUpBattle: return "CleanUpBattle";
    case GameEventType::BattleComplete: return "BattleComplete";
    case GameEventType::BattleTimeout: return "BattleTimeout";
    case GameEventType::ShowMergeManager: return "ShowMergeManager";
    case GameEventType::DidSkipTutorial: return "DidSkipTutorial";
    case GameEventType::TutorialComplete: return "TutorialComplete";
    case GameEventType::ShowGameMenu: return "ShowGameMenu";
    case GameEventType::HideGameMenu: return "HideGameMenu";
    case GameEventType::ActivateTapBlocker: return "ActivateTapBlocker";
    case GameEventType::DeactivateTapBlocker: return "DeactivateTapBlocker";
    case GameEventType::ShowProcessIndicator: return "ShowProcessIndicator";
    case GameEventType::HideProcessIndicator: return "HideProcessIndicator";
    case GameEventType::ShowMainBackground: return "ShowMainBackground";
    case GameEventType::HideMainBackground: return "HideMainBackground";
    case GameEventType::ShowBattleObjects: return "ShowBattleObjects";
    case GameEventType::HideBattleObjects: return "HideBattleObjects";
    case GameEventType::ShowDeveloperLog: return "ShowDeveloperLog";
    case GameEventType::RemoteConfigReady: return "RemoteConfigReady";
    case GameEventType::PlayerDidUpgrade: return "PlayerDidUpgrade";
  }
  // A number cast to the enum without an enumerator of its own lands here: 55 gives "55". The
  // explicit cast is needed because a scoped enum does not convert to an integer by itself.
  return std::to_string(static_cast<int32_t>(value));
}

}  // namespace Orvik
