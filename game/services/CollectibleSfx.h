#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/battle/world/Collectible.h"

namespace Orvik {

// An animal's own sound, of the animal-sound group, keyed by its kind's value.
class CollectibleSfx {
 public:
  Collectible::Type type = Collectible::Type::None;
  std::shared_ptr<engine::AudioClip> clip;
};

}  // namespace Orvik
