#pragma once

#include "game/core/EventChannel.h"
#include "game/core/UIRefreshType.h"

namespace Orvik {

// The channel of UIRefreshType values (EventManager::uiRefreshEvent).
class UIRefreshEvent final : public EventChannel<UIRefreshType> {
 public:
  UIRefreshEvent() : EventChannel<UIRefreshType>("uiRefreshEvent") {}
};

}  // namespace Orvik
