#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/EarningCollectionEvent.h"
#include "game/core/GameEvent.h"
#include "game/core/UIRefreshEvent.h"

namespace Orvik {

// Owns the game's three broadcast channels. Listeners connect to the static
// channels directly (before the first frame) and keep the connection as a
// member, so they stop listening when they go; senders go through
// EventManager::Instance->SendEvent(...).
class EventManager : public engine::Behaviour {
 public:
  static EventManager* Instance;

  static GameEvent gameEvent;
  static UIRefreshEvent uiRefreshEvent;
  static EarningCollectionEvent earningCollectionEvent;

  void SendEvent(GameEventType eventType);
  void SendEvent(UIRefreshType refreshType);
  void SendEvent(EarningCollectionEventType eventType);

  // Empties the channels and forgets the instance (for tests).
  static void ResetStatics();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Orvik
