/*
 * Supplies the empty default, so subclasses override it only when needed.
 */
#include "game/battle/characters/AnimationEventHandler.h"

namespace Orvik {

void AnimationEventHandler::AnimationEvent(const std::string& type) { (void)type; }

}  // namespace Orvik
