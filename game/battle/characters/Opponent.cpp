#include "game/battle/characters/Opponent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/world/Collectible.h"

namespace Orvik {
namespace {

// The ring turns one way for stronger and the other way for weaker opponents.
constexpr float kRingArcSpeed = 1.5f;

}  // namespace

Collectible* Opponent::targetCollectible() const {
  return detectedCollectibles.empty() ? nullptr : detectedCollectibles.front().get();
}

void Opponent::power(OpponentPower value) {
  Character::power(value);
  if (powerRing == nullptr) return;
  if (value == OpponentPower::None) {
    powerRing->gameObject()->SetActive(false);
    return;
  }
  powerRing->gameObject()->SetActive(true);
  const size_t entry = static_cast<size_t>(value) - 1;
  if (entry < colorGradient.size()) powerRing->colorOverLifetime.color = colorGradient[entry];
  powerRing->shape.arcSpeed = value == OpponentPower::Higher ? kRingArcSpeed : -kRingArcSpeed;
}

void Opponent::DetectCollectible(Collectible* collectible) {
  if (currentIsland() == nullptr || collectible->currentIsland() != currentIsland()) return;
  if (std::find(detectedCollectibles.begin(), detectedCollectibles.end(), collectible) != detectedCollectibles.end()) {
    return;
  }
  detectedCollectibles.push_back(collectible);
  SetTarget();
}

void Opponent::UndetectCollectible(Collectible* collectible) {
  auto found = std::find(detectedCollectibles.begin(), detectedCollectibles.end(), collectible);
  if (found == detectedCollectibles.end()) return;
  detectedCollectibles.erase(found);
  SetTarget();
}

// The decision tree (combat target, noticed animal, follow points, other
// islands) joins with the opponents' steering.
void Opponent::SetTarget() {}

void Opponent::SetTarget(engine::Vector3 pos) {
  targetPos = engine::Vector3(pos.x, transform()->position().y, pos.z);
  if (state() != State::Run) state(State::Run);
}

// The fallback when no island is left joins with the opponents' steering.
void Opponent::NoIslandToRoam() {}

}  // namespace Orvik
