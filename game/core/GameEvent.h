#pragma once

#include "game/core/EventChannel.h"
#include "game/core/GameEventType.h"

namespace Orvik {

// The channel of GameEventType values (EventManager::gameEvent).
class GameEvent final : public EventChannel<GameEventType> {
 public:
  GameEvent() : EventChannel<GameEventType>("gameEvent") {}
};

}  // namespace Orvik
