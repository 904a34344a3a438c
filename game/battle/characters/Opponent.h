#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Gradient.h"
#include "game/battle/characters/Character.h"
#include "game/battle/characters/OpponentPower.h"

namespace engine {
class ParticleSystem;
}

namespace Orvik {

// An AI-driven character. For now it has what the battle set-up and the
// character core need (its first target, noticing animals, the power ring);
// the decision tree and the run step join it later.
class Opponent : public Character {
 public:
  using Power = OpponentPower;

  engine::ParticleSystem* powerRing = nullptr;  // designer-set
  // Entry 0 colours the ring for Higher, entry 1 for Lower; designer-set.
  std::vector<engine::Gradient> colorGradient;

  float speedMultiplier() const { return _speedMultiplier; }
  void speedMultiplier(float value) { _speedMultiplier = value; }

  // The first animal noticed, or null.
  Collectible* targetCollectible() const;

  // Shows the ring for Higher or Lower (turning one way or the other),
  // hides it for None.
  void power(OpponentPower value) override;
  OpponentPower power() const override { return Character::power(); }

  void DetectCollectible(Collectible* collectible) override;
  void UndetectCollectible(Collectible* collectible) override;
  void SetTarget() override;
  // Runs to pos (at the opponent's own height).
  void SetTarget(engine::Vector3 pos) override;
  void NoIslandToRoam() override;

 private:
  float _speedMultiplier = 1.0f;
};

}  // namespace Orvik
