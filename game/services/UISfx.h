#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Orvik {

// A UI sound of the UI-sound group, keyed by its type's value.
class UISfx {
 public:
  enum class Type : int32_t {
    None = 0,
    ButtonTap = 101,
    GoldPurchase = 102,
    UpgradePurchase = 103,
    CharacterUpgrade = 104,
    SwitchToggleOn = 105,
    SwitchToggleOff = 106,
    TimerTick = 107,
    TimeStart = 108,
  };

  Type type = Type::None;
  std::shared_ptr<engine::AudioClip> clip;
};

}  // namespace Orvik
