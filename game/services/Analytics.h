#pragma once

#include "game/core/BattleResult.h"

namespace Orvik {

// Forms the game's progression events and sends them to the game-analytics
// service and, when it is initialised, to the social app-events service.
class Analytics {
 public:
  // The custom user attribute has been sent in this run.
  static inline bool didSetAttributes = false;

  // Starts the game-analytics client.
  static void Init();
  // Sends "initialVersion" as a user attribute, once per run.
  static void SetCustomUserDataAttributes();

  // Win or Survive -> complete, Fail -> fail, None -> start.
  static void SendProgressionEvent(BattleResult battleResult);
  static void SendStartProgressionEvent();
  static void SendCompleteProgressionEvent();
  static void SendFailProgressionEvent();
  static void SendCharacterUpgradeEvent();

  // Back to the initial values, for tests.
  static void ResetStatics() { didSetAttributes = false; }
};

}  // namespace Orvik
