#include "game/battle/characters/BattleBoundary.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"

namespace Orvik {

int BattleBoundary::RingPointCount(float radius) {
  return engine::Mathf::Clamp(engine::Mathf::RoundToInt(3.0f * radius), kMinRingPoints, kMaxRingPoints);
}

void BattleBoundary::Start() { BuildRing(); }

// The player hides the boundary in its own first-frame hook, which runs
// before this one when the player was built first; a Start put off until the
// ring is first shown would leave it empty until then. Hidden before its
// Start, the boundary builds the ring at once (not when torn down).
void BattleBoundary::OnDisable() {
  if (!gameObject()->isDying()) BuildRing();
}

void BattleBoundary::BuildRing() {
  if (_didBuildRing) return;
  _didBuildRing = true;
  if (Gamification::Instance == nullptr || Gamification::Instance->gameSettings == nullptr) {
    engine::Log::Error("BattleBoundary: no game settings; the boundary ring is not drawn");
    return;
  }
  auto* ring = GetComponent<engine::LineRenderer>();
  if (ring == nullptr) {
    engine::Log::Error("BattleBoundary: '" + gameObject()->name() + "' has no line renderer for the ring");
    return;
  }
  const float r = Gamification::Instance->gameSettings->battleBoundarySettings.radius;
  const int count = RingPointCount(r);
  const float drawn = r + 0.5f;
  std::vector<engine::Vector3> points;
  points.reserve(static_cast<size_t>(count) + 1);
  for (int i = 0; i < count; ++i) {
    const float angle = static_cast<float>(i) / static_cast<float>(count) * 360.0f * engine::Mathf::Deg2Rad;
    points.emplace_back(drawn * std::sin(angle), 0.0f, drawn * std::cos(angle));
  }
  // The last point repeats the first and closes the ring.
  points.push_back(points.front());
  ring->SetPositions(std::move(points));
}

void BattleBoundary::ShowLegend(engine::Vector3 pos) {
  if (legendLine == nullptr) return;
  if (engine::SqrMagnitude(pos) < 1e-10f) {
    legendLine->enabled(false);
    return;
  }
  legendLine->enabled(true);
  const engine::Vector3 end(0.0f, kGuideHeight, 0.0f);
  const engine::Vector3 start = engine::MoveTowards(engine::Vector3(pos.x, kGuideHeight, pos.z), end, 1.0f);
  // The texture repeats once per unit of length.
  legendLine->textureScale = engine::Vector2(engine::Distance(start, end), 1.0f);
  // Shown on every moving step: the two points are written in place.
  if (legendLine->positionCount() != 2) legendLine->positionCount(2);
  legendLine->SetPosition(0, start);
  legendLine->SetPosition(1, end);
}

}  // namespace Orvik
