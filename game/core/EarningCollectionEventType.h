#pragma once

#include <cstdint>
#include <string>

namespace Orvik {

// Sent when an earnings animation has delivered its last item; travels on
// EventManager::earningCollectionEvent.
enum class EarningCollectionEventType : int32_t {
  None = 0,
  DidCompleteLevelEndEarnings = 1,
  RehreshMergeManagerSlots = 2,
};

// The enumerator's name; a value without a name gives its number.
std::string ToString(EarningCollectionEventType value);

}  // namespace Orvik
