#pragma once

namespace Orvik {

// The circular battle boundary around the battle centre. The checks take the
// player's squared distance from the centre; reaching a radius exactly counts.
class BattleBoundarySettings {
 public:
  float warningRadius = 0.0f;
  float visibleRadius = 0.0f;
  float radius = 0.0f;

  float warningRadiusSqr = 0.0f;
  float visibleRadiusSqr = 0.0f;
  float boundaryRadiusSqr = 0.0f;

  // Computes the three squared radii.
  void Init();

  bool ShowBattleBoundary(float distanceSqr) const;
  bool ShowBattleBoundaryWarning(float distanceSqr) const;
  bool ForcKeepInBoundary(float distanceSqr) const;
};

}  // namespace Orvik
