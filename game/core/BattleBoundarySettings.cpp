/*
 * Compares the squared distance with squared radii, so no square root is needed. Init must run
 * after the radii are set and again after a change, or the checks use stale squares.
 */
#include "game/core/BattleBoundarySettings.h"

namespace Orvik {

void BattleBoundarySettings::Init() {
  warningRadiusSqr = warningRadius * warningRadius;
  visibleRadiusSqr = visibleRadius * visibleRadius;
  boundaryRadiusSqr = radius * radius;
}

bool BattleBoundarySettings::ShowBattleBoundary(float distanceSqr) const {
  return distanceSqr >= visibleRadiusSqr;
}

bool BattleBoundarySettings::ShowBattleBoundaryWarning(float distanceSqr) const {
  return distanceSqr >= warningRadiusSqr;
}

bool BattleBoundarySettings::ForcKeepInBoundary(float distanceSqr) const {
  return distanceSqr >= boundaryRadiusSqr;
}

}  // namespace Orvik
