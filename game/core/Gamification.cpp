#include "game/core/Gamification.h"

#include "engine/core/Object.h"

namespace Orvik {

void Gamification::Awake() {
  if (Instance != nullptr && Instance != this) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
}

void Gamification::OnDestroy() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

}  // namespace Orvik
