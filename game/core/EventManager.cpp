#include "game/core/EventManager.h"

#include "engine/core/Object.h"

namespace Orvik {

EventManager* EventManager::Instance = nullptr;
GameEvent EventManager::gameEvent;
UIRefreshEvent EventManager::uiRefreshEvent;
EarningCollectionEvent EventManager::earningCollectionEvent;

void EventManager::Awake() {
  if (Instance != nullptr && Instance != this) {
    engine::Destroy(this);
  } else {
    Instance = this;
  }
  // Either way the channels start afresh: listeners subscribe only after every
  // component of the scene was created.
  uiRefreshEvent.Clear();
  gameEvent.Clear();
  earningCollectionEvent.Clear();
}

void EventManager::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  // The listeners belong to the scene going away; none of them may be called
  // once their components are gone.
  uiRefreshEvent.Clear();
  gameEvent.Clear();
  earningCollectionEvent.Clear();
}

void EventManager::SendEvent(GameEventType eventType) { gameEvent.Invoke(eventType); }

void EventManager::SendEvent(UIRefreshType refreshType) { uiRefreshEvent.Invoke(refreshType); }

void EventManager::SendEvent(EarningCollectionEventType eventType) {
  earningCollectionEvent.Invoke(eventType);
}

void EventManager::ResetStatics() {
  Instance = nullptr;
  uiRefreshEvent.Clear();
  gameEvent.Clear();
  earningCollectionEvent.Clear();
}

}  // namespace Orvik
