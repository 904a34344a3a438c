#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Gradient.h"
#include "game/battle/characters/Character.h"
#include "game/battle/characters/OpponentPower.h"

namespace engine {
class ParticleSystem;
}

namespace Orvik {

// An AI-driven character. It always runs towards one point, targetPos, and
// re-decides it whenever something changes. Its preferences, in order: the
// weaker character it hunts (its combat target), the first animal it has
// noticed on its island, the follow points of its island, another island
// with food (or a piece floating in the sea on the way), and with no island
// left a weaker opponent, a weaker player, or a random island to roam to.
// A particle ring around it shows whether it is stronger or weaker than the
// player.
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

  // Notices an animal on its own island (once) and re-decides.
  void DetectCollectible(Collectible* collectible) override;
  // Forgets a noticed animal and re-decides.
  void UndetectCollectible(Collectible* collectible) override;
  // The decision tree; with no island left to go to, NoIslandToRoam.
  void SetTarget() override;
  // Runs to pos (at the opponent's own height).
  void SetTarget(engine::Vector3 pos) override;
  // The fallback with no island left: a weaker opponent, else (the player
  // dead) Survive, else a weaker player, else a random island and the
  // countdown. Only while the battle runs.
  void NoIslandToRoam() override;

  // The body turns smoothly towards targetPos.
  void LookAtTarget();
  // Follows the combat target or runs to targetPos; a point reached picks
  // the next one.
  void RunToTarget();

 protected:
  void FixedUpdate() override;

 private:
  // The target point at the opponent's own height, and Run.
  void RunTo(engine::Vector3 point);
  // Standing on an island without being its member: joins it (or drops it
  // as the target island when it is wasted).
  void JoinIslandBelow();
  // False for a sea piece right under an opponent at island height.
  bool CanReach(const CharacterPiece& piece) const;

  float _speedMultiplier = 1.0f;
};

}  // namespace Orvik
