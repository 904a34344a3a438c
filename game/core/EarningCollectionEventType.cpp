/*
 * Gives an event type its enumerator name; the switch has no default case, so a cast value such as
 * 7 falls through to "7".
 */
#include "game/core/EarningCollectionEventType.h"

namespace Orvik {

std::string ToString(EarningCollectionEventType value) {
  switch (value) {
    case EarningCollectionEventType::None: return "None";
    case EarningCollectionEventType::DidCompleteLevelEndEarnings: return "DidCompleteLevelEndEarnings";
    case EarningCollectionEventType::RehreshMergeManagerSlots: return "RehreshMergeManagerSlots";
  }
  return std::to_string(static_cast<int32_t>(value));
}

}  // namespace Orvik
