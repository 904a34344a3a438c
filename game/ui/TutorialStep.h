#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/TutorialType.h"

namespace Orvik {

// One designer-set step of the tutorial: where the hand goes for `type`.
// The hand takes the placement's world position and local scale.
struct TutorialStep {
  TutorialType type = TutorialType::None;
  engine::Ref<engine::Transform> placement;
};

}  // namespace Orvik
