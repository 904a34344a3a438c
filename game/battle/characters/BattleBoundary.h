#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace engine {
class LineRenderer;
}

namespace Orvik {

// The edge of the battle area: a ring on the ground half a unit outside the
// radius the player cannot pass, drawn by the line renderer on this
// component's object, and a guide line from the player back to the centre.
// The player's steering shows and hides the object.
class BattleBoundary : public engine::Behaviour {
 public:
  static constexpr int kMinRingPoints = 60;
  static constexpr int kMaxRingPoints = 180;
  static constexpr float kGuideHeight = 0.25f;

  engine::LineRenderer* legendLine = nullptr;  // designer-set; the guide line

  // The guide line for a player standing at pos; the zero vector hides it.
  void ShowLegend(engine::Vector3 pos);

  // Ring segments for a keep-in radius: 3 per unit (halves to even),
  // limited to 60 ... 180.
  static int RingPointCount(float radius);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  // Once, before the first frame: in Start, or when hidden before it.
  void BuildRing();

  bool _didBuildRing = false;
};

}  // namespace Orvik
