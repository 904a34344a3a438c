#include "game/battle/characters/Opponent.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CharacterPiece.h"
#include "game/battle/world/Collectible.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/battle/world/Island.h"
#include "game/core/Config.h"
#include "game/services/Extensions.h"

namespace Orvik {
namespace {

// The ring turns one way for stronger and the other way for weaker opponents.
constexpr float kRingArcSpeed = 1.5f;
// The body's turn per physics step is this many times the frame time.
constexpr float kTurnRate = 10.0f;
// A target point closer than this (squared, horizontally) counts as reached.
constexpr float kReachedSqr = 1.0f;
constexpr float kRoamCountdown = 30.0f;
constexpr float kZeroLength = 0.00001f;

engine::Vector3 ArrivalPoint(const Island& island) {
  return island.spawnPoint != nullptr ? island.spawnPoint->position() : island.transform()->position();
}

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

// --- Decisions --------------------------------------------------------------

void Opponent::SetTarget() {
  if (combatTarget() != nullptr) return;  // the run step chases it

  engine::Vector3 point;
  if (const Collectible* animal = targetCollectible()) {
    point = animal->transform()->position();
  } else if (Island* island = currentIsland(); island != nullptr && !island->isWasted()) {
    point = island->GetFollowPoint();
  } else if (targetIsland != nullptr && !targetIsland->isWasted()) {
    point = ArrivalPoint(*targetIsland);
  } else {
    if (currentIsland() != nullptr) currentIsland(nullptr);
    targetIsland = EnvironmentManager::Instance != nullptr ? EnvironmentManager::Instance->GetOpponentIsland() : nullptr;
    if (targetIsland == nullptr) {
      NoIslandToRoam();
      return;
    }
    CharacterPiece* piece =
        CharacterManager::Instance != nullptr ? CharacterManager::Instance->GetCloserSeaPiece(this) : nullptr;
    if (piece != nullptr && !CanReach(*piece)) piece = nullptr;
    if (piece != nullptr) {
      point = piece->transform()->position();
      targetIsland = nullptr;
    } else {
      point = ArrivalPoint(*targetIsland);
    }
  }
  RunTo(point);
}

void Opponent::SetTarget(engine::Vector3 pos) { RunTo(pos); }

// A piece floats at sea height; an opponent whose body is raised to island
// height (the shore, where the sea check still finds the island below) runs
// over it without touching it. Standing right over such a piece, it would
// pick the same piece again at every step and never leave.
bool Opponent::CanReach(const CharacterPiece& piece) const {
  if (!onIsland) return true;
  const engine::Vector3 offset = Extensions::Horizontal(piece.transform()->position() - transform()->position());
  return engine::SqrMagnitude(offset) >= kReachedSqr;
}

// An opponent that walks from one island onto another without touching the
// sea keeps its old island; when that was none (it had left a wasted island)
// it stands on an island it is no member of: it notices none of the animals
// there and is offered none of its follow points or pieces, so re-deciding
// would send it to that island's arrival point again and again. On reaching
// a point it joins the island it stands on, or drops a target island it
// finds wasted.
void Opponent::JoinIslandBelow() {
  if (currentIsland() != nullptr || !onIsland) return;
  Island* island = nullptr;
  if (!RayToIsland(island) || island == nullptr) return;
  if (!island->isWasted()) {
    currentIsland(island);
  } else if (targetIsland == island) {
    targetIsland = nullptr;
  }
}

void Opponent::RunTo(engine::Vector3 point) {
  targetPos = engine::Vector3(point.x, transform()->position().y, point.z);
  if (state() != State::Run) state(State::Run);
}

void Opponent::NoIslandToRoam() {
  CharacterManager* manager = CharacterManager::Instance;
  // Pooling books 0 points into a winner's rank, which lands here: an
  // opponent out of play (eliminated, or Survive at clean-up) or outside a
  // running battle hunts nobody, carries no target into the pool and starts
  // no countdown.
  if (manager == nullptr || !manager->isBattleRunning() || !isAttackable()) return;

  if (Character* target = manager->GetCombatTargetFor(this)) {
    combatTarget(target);
    engine::Log::Debug("<color=red>NoIslandToRoam : Found Combat Target " + target->name() + "</color>");
    return;
  }
  Player* player = manager->player;
  if (player == nullptr) return;
  if (player->state() == State::Die) {
    state(State::Survive);
    return;
  }
  if (player->battleLevel() < battleLevel()) {
    combatTarget(player);
    engine::Log::Debug("<color=red>NoIslandToRoam : Combat Target is Player</color>");
    return;
  }
  targetIsland =
      EnvironmentManager::Instance != nullptr ? EnvironmentManager::Instance->GetRandomIsland(currentIsland()) : nullptr;
  if (targetIsland != nullptr) targetPos = ArrivalPoint(*targetIsland);
  manager->StartBattleTimer(kRoamCountdown);
  engine::Log::Debug("<color=red>NoIslandToRoam : No Combat Target, roaming freely. PL: " +
                     std::to_string(player->battleLevel()) + " BL: " + std::to_string(battleLevel()) + "</color>");
}

// --- Physics step ---------------------------------------------------------------

void Opponent::FixedUpdate() {
  if (!Config::isBattleActive() || state() != State::Run) return;
  if (!detectedCollectibles.empty()) {
    // Eaten by someone else (or gone from the scene): on to the next choice.
    const Collectible* animal = detectedCollectibles.front().get();
    if (animal == nullptr || animal->state() == State::Die) {
      detectedCollectibles.erase(detectedCollectibles.begin());
      SetTarget();
      if (state() != State::Run) return;
    }
  }
  LookAtTarget();
  RunToTarget();
}

void Opponent::LookAtTarget() {
  if (body == nullptr) return;
  const engine::Vector3 look = targetPos - transform()->position();
  if (engine::SqrMagnitude(look) <= kZeroLength * kZeroLength) return;
  body->rotation(engine::Quaternions::Slerp(body->rotation(), engine::Quaternions::LookRotation(look),
                                            engine::Time::deltaTime() * kTurnRate));
}

void Opponent::RunToTarget() {
  if (Character* target = combatTarget()) {
    if (Extensions::BattleComplete(target->state())) {
      combatTarget(nullptr);
      SetTarget();
    } else if (target->battleLevel() < battleLevel()) {
      const engine::Vector3 there = target->transform()->position();
      targetPos = engine::Vector3(there.x, transform()->position().y, there.z);
    } else {
      // It has caught up: no longer prey.
      combatTarget(nullptr);
      SetTarget();
    }
  }
  // A new decision may have ended the run (Survive with nowhere left to go).
  if (state() != State::Run) return;

  const engine::Vector3 here = transform()->position();
  const engine::Vector3 dir = Extensions::Horizontal(targetPos - here);
  targetDir(engine::Normalized(dir));
  if (rigidBody != nullptr) {
    rigidBody->velocity(targetDir() * speed * _speedMultiplier);
    rigidBody->angularVelocity(engine::Vector3(0.0f));
  }
  if (engine::SqrMagnitude(dir) < kReachedSqr && combatTarget() == nullptr) {
    JoinIslandBelow();
    SetTarget();
  }
  CheckSea();
}

}  // namespace Orvik
