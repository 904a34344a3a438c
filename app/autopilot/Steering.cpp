#include "app/autopilot/Steering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Vectors.h"

namespace OrvikAutopilot {

namespace {

// A weaker character bursts into pieces with its points; worth a detour.
constexpr int kWeakerCharacterWorth = 12;
// The share of the safe radius from which a flight stops heading outwards.
constexpr float kEdgeShare = 0.75f;
// A target within this share of the threat radius of a stronger character is
// left alone: fetching it would run into the flight and out again, forever.
constexpr float kGuardedShare = 1.0f;

engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0.0f;
  return v;
}

bool IsGuarded(const SceneView& view, const engine::Vector3& target, float guardRadius) {
  if (guardRadius <= 0.0f) return false;
  const float guardSqr = guardRadius * guardRadius;
  for (const SeenCharacter& rival : view.rivals) {
    if (rival.battleLevel > view.playerLevel && engine::SqrMagnitude(Flat(rival.position - target)) < guardSqr) {
      return true;
    }
  }
  return false;
}

}  // namespace

engine::Vector3 ChooseHeading(const SceneView& view, const Awareness& awareness, bool* hunting) {
  if (hunting != nullptr) *hunting = false;
  const engine::Vector3 toCenter = Flat(view.center - view.player);
  const float fromCenter = engine::Magnitude(toCenter);
  const engine::Vector3 homeward = engine::Normalized(toCenter);
  const float reach = std::max(view.reachRadius, view.safeRadius);
  if (reach > 0.0f && fromCenter > reach) return homeward;

  // Flight: every near threat pushes away, the nearer the harder.
  engine::Vector3 away(0.0f);
  const float threatRadius = awareness.bold ? awareness.threatRadius * 0.5f : awareness.threatRadius;
  const float threatSqr = threatRadius * threatRadius;
  for (const SeenCharacter& rival : view.rivals) {
    if (rival.battleLevel <= view.playerLevel) continue;
    const engine::Vector3 offset = Flat(view.player - rival.position);
    const float distanceSqr = engine::SqrMagnitude(offset);
    if (distanceSqr >= threatSqr) continue;
    away += distanceSqr > 1e-6f ? offset / distanceSqr : homeward;
  }
  if (engine::SqrMagnitude(away) > 0.0f) {
    engine::Vector3 flight = engine::Normalized(away);
    const float edge = view.safeRadius * kEdgeShare;
    const float outward = -engine::Dot(flight, homeward);
    if (view.safeRadius > 0.0f && fromCenter > edge && outward > 0.0f) {
      // Near the edge an outward flight turns along the edge, fully so at
      // the safe radius, to the side it already leans to.
      const float fade = std::min(1.0f, (fromCenter - edge) / (view.safeRadius - edge));
      engine::Vector3 along(-homeward.z, 0.0f, homeward.x);
      if (engine::Dot(along, flight) < 0.0f) along = -along;
      flight = engine::Normalized(flight * (1.0f - fade) + along * fade);
    }
    return flight;
  }

  // The hunt.
  const float reachSqr = reach > 0.0f ? reach * reach : std::numeric_limits<float>::infinity();
  const float guardRadius = awareness.bold ? 0.0f : awareness.threatRadius * kGuardedShare;
  const float givenUpSqr = awareness.givenUpRadius * awareness.givenUpRadius;
  float bestCost = std::numeric_limits<float>::infinity();
  engine::Vector3 best(0.0f);
  const auto consider = [&](const engine::Vector3& target, int worth) {
    if (worth <= 0 || engine::SqrMagnitude(Flat(target - view.center)) > reachSqr) return;
    if (engine::SqrMagnitude(Flat(target - awareness.givenUpPoint)) < givenUpSqr) return;
    const engine::Vector3 offset = Flat(target - view.player);
    const float cost = engine::Magnitude(offset) / std::sqrt(static_cast<float>(worth));
    if (cost >= bestCost || IsGuarded(view, target, guardRadius)) return;
    bestCost = cost;
    best = offset;
  };
  for (const SeenFood& food : view.food) consider(food.position, food.points);
  for (const SeenCharacter& rival : view.rivals) {
    if (rival.battleLevel < view.playerLevel) consider(rival.position, kWeakerCharacterWorth);
  }
  if (bestCost < std::numeric_limits<float>::infinity() && engine::SqrMagnitude(best) > 1e-6f) {
    if (hunting != nullptr) *hunting = true;
    return engine::Normalized(best);
  }
  return fromCenter > 1.0f ? homeward : engine::Vector3(0.0f);
}

}  // namespace OrvikAutopilot
