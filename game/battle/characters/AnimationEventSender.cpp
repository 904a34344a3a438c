/*
 * Relays a clip's event name to the handler, dropping it when none is set.
 */
#include "game/battle/characters/AnimationEventSender.h"

#include "game/battle/characters/AnimationEventHandler.h"

namespace Orvik {

void AnimationEventSender::EventHandler(const std::string& type) {
  if (handler != nullptr) handler->AnimationEvent(type);
}

}  // namespace Orvik
