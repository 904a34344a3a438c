#pragma once

#include "game/core/EventChannel.h"
#include "game/core/EarningCollectionEventType.h"

namespace Orvik {

// The channel of EarningCollectionEventType values (EventManager::earningCollectionEvent).
class EarningCollectionEvent final : public EventChannel<EarningCollectionEventType> {
 public:
  EarningCollectionEvent() : EventChannel<EarningCollectionEventType>("earningCollectionEvent") {}
};

}  // namespace Orvik
