#include "game/ui/BattleTimer.h"

#include "engine/core/GameObject.h"

namespace Orvik {

void BattleTimer::Show(float seconds) {
  duration = seconds;
  gameObject()->SetActive(true);
}

}  // namespace Orvik
