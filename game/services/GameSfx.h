#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Orvik {

// A game sound of the game-sound group, keyed by its type's value.
class GameSfx {
 public:
  enum class Type : int32_t {
    None = 0,
    WinBattle = 101,
    LoseBattle = 102,
    SurviveBattle = 103,
    Collect = 201,
    CollectPiece = 202,
    Elimination = 204,
    BattleLevelUp = 205,
    SubLevelUp = 206,
  };

  Type type = Type::None;
  std::shared_ptr<engine::AudioClip> clip;
};

}  // namespace Orvik
