/*
 * Answers lookups in the game's balance tables. OnEnable copies the collectible list into a map by
 * type, which the collectible getters search through FindCollectible, so they find nothing before
 * it has run.
 */
#include "game/core/GameSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/Config.h"

namespace Orvik {

void GameSettings::OnEnable() {
  // Clearing first lets a repeated call pick up changed entries, since try_emplace never replaces
  // one.
  collectibleLib.clear();
  for (const Collectible::Data& data : collectibleSet) {
    collectibleLib.try_emplace(data.type, data);
  }
  battleBoundarySettings.Init();
}

const CharacterSettings& GameSettings::character() const {
  const size_t index = Config::initialVersionNum == 1000 ? 0 : 1;
  if (index < characterSettings.size()) {
    return characterSettings[index];
  }
  // The loader refuses content without both tables; stay usable regardless.
  static const CharacterSettings empty;
  // Must precede back(), which is undefined on an empty vector. With a single table and index 1,
  // the code below logs an error and returns table 0.
  if (characterSettings.empty()) {
    engine::Log::Error("GameSettings has no character settings");
    return empty;
  }
  engine::Log::Error("GameSettings has no character settings table " + std::to_string(index));
  return characterSettings.back();
}

const Collectible::Data* GameSettings::FindCollectible(Collectible::Type type) const {
  auto it = collectibleLib.find(type);
  if (it == collectibleLib.end()) {
    engine::Log::Error("Collectible type not in the collectible set: " +
                       std::to_string(static_cast<int>(type)));
    return nullptr;
  }
  // Points into collectibleLib, so it is invalid after the next OnEnable.
  return &it->second;
}

engine::Prefab* GameSettings::GetCollectiblePrefab(Collectible::Type type) const {
  const Collectible::Data* data = FindCollectible(type);
  return data != nullptr ? data->prefab : nullptr;
}

int GameSettings::GetCollectiblePoint(Collectible::Type type) const {
  const Collectible::Data* data = FindCollectible(type);
  return data != nullptr ? data->point : 0;
}

float GameSettings::GetCollectibleSpeed(Collectible::Type type) const {
  const Collectible::Data* data = FindCollectible(type);
  return data != nullptr ? data->speed : 0.0f;
}

std::vector<Collectible::Type> GameSettings::GetCollectibles() const {
  std::vector<Collectible::Type> types;
  for (const Collectible::Data& data : collectibleSet) {
    // A count of 0 or less adds nothing; counts 2 and 1 give A, A, B.
    for (int i = 0; i < data.count; ++i) {
      types.push_back(data.type);
    }
  }
  return types;
}

}  // namespace Orvik
