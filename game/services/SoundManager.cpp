#include "game/services/SoundManager.h"

#include <string>

#include "engine/core/Log.h"

namespace Orvik {

void SoundManager::Awake() {
  if (Instance != nullptr && Instance != this) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
}

void SoundManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SoundManager::Play(UISfx::Type type, float delay) {
  engine::Log::Debug("SoundManager: UI sound " + std::to_string(static_cast<int32_t>(type)) + " after " +
                     std::to_string(delay) + " s");
}

void SoundManager::Play(GameSfx::Type type, float delay) {
  engine::Log::Debug("SoundManager: game sound " + std::to_string(static_cast<int32_t>(type)) + " after " +
                     std::to_string(delay) + " s");
}

void SoundManager::Play(Collectible::Type type, float delay) {
  engine::Log::Debug("SoundManager: animal sound " + std::to_string(static_cast<int32_t>(type)) + " after " +
                     std::to_string(delay) + " s");
}

}  // namespace Orvik
