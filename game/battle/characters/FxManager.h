#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/battle/characters/BattleFX.h"
#include "game/battle/characters/FxData.h"

namespace engine {
class GameObject;
}

namespace Orvik {

// A small pool of instances per battle effect, filled at start-up; shows an
// effect at a position for half a second, using the instances in turn.
class FxManager : public engine::Behaviour {
 public:
  std::vector<FxData> prefabs;  // designer-set; each type once
  engine::OrderedMap<BattleFX, std::vector<engine::Ref<engine::GameObject>>> fxPool;

  // Creates preheatCount inactive instances of every listed effect under
  // this object.
  void Preheat();
  // Shows the next instance of the type at the position for 0.5 s.
  engine::Routine Show(BattleFX type, engine::Vector3 position);
};

}  // namespace Orvik
