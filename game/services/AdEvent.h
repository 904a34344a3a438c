#pragma once

#include "game/core/EventChannel.h"
#include "game/services/AdEventType.h"

namespace Orvik {

// The broadcast channel of advertisement events. Declared only: nothing
// creates, sends or reads it yet.
class AdEvent final : public EventChannel<AdEventType> {
 public:
  AdEvent() : EventChannel<AdEventType>("adEvent") {}
};

}  // namespace Orvik
