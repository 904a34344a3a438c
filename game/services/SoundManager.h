#pragma once

#include "engine/core/Behaviour.h"
#include "game/battle/world/Collectible.h"
#include "game/services/GameSfx.h"
#include "game/services/UISfx.h"

namespace Orvik {

// Plays the game's sounds. A small stand-in for now: it only notes each
// request in a debug line; the sound groups join it later.
class SoundManager : public engine::Behaviour {
 public:
  static inline SoundManager* Instance = nullptr;

  void Play(UISfx::Type type, float delay = 0.0f);
  void Play(GameSfx::Type type, float delay = 0.0f);
  // An animal's own sound.
  void Play(Collectible::Type type, float delay = 0.0f);

  static void ResetStatics() { Instance = nullptr; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Orvik
