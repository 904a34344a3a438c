#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/math/Math.h"

namespace engine {
class Prefab;
}

namespace Orvik {

// Loads the model template of each character level from the resource store
// on first use ("Characters/NNN-Name"), remembers it and its own scale, and
// forgets it again when that level is no longer needed.
class CharacterLoader {
 public:
  std::unordered_map<int32_t, engine::Prefab*> prefabs;
  std::unordered_map<int32_t, engine::Vector3> prefabScales;
  // Reserved; nothing fills or reads it.
  std::unordered_map<int32_t, engine::Prefab*> fxPrefabs;

  bool DidLoadCharacter(int level) const;
  // The loaded template, else Load(level).
  engine::Prefab* GetPrefab(int level);
  // Null with the error line "Failed to load Prefab at path: ..." when the
  // store has no template at the level's path.
  engine::Prefab* Load(int level);
  // (1, 1, 1) with a warning line when no scale is recorded for the level.
  engine::Vector3 GetPrefabScale(int level) const;
  // Forgets the level's template and returns it; null when it was not
  // loaded. The recorded scale stays.
  engine::Prefab* Unload(int level);
};

}  // namespace Orvik
