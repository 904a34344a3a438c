#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Text;
}  // namespace engine

namespace Orvik {

class PowerBar;

// One "+N" label that pops up over the player's bar for the points just
// eaten: bigger for more points (up to 5), in the second colour above 5.
// Shown for the length of its appear clip, then handed back to its bar.
class PointCollectLabel : public engine::Behaviour {
 public:
  PowerBar* powerBar = nullptr;  // the owning bar
  // Inside the label's object; its object may carry an Animation whose
  // default clip plays when it is activated.
  engine::Text* labelTxt = nullptr;  // designer-set
  // [0] for 1 to 5 points, [1] for more.
  std::vector<engine::Color> colors;  // designer-set
  engine::RoutineHandle showCoroutine;
  float showDuration = 1.0f;

  // Shows "+value" (restarting a showing under way); 0 or less hands the
  // label straight back to its bar.
  void points(int32_t value);

  engine::Routine ShowLabel(int32_t point);

  // The font size and colour index a number of points is shown with.
  static float FontSizeFor(int32_t point);
  static size_t ColorIndexFor(int32_t point) { return point > 5 ? 1 : 0; }

 protected:
  void Awake() override;

 private:
  void HandBack();
};

}  // namespace Orvik
