/*
 * Turns a character level into a resource path, loads the template found there and caches it along
 * with its root scale. GetPrefab answers from the cache and falls back to Load, which fills both
 * maps together. Unload empties just the template map, so a scale lookup still works for that
 * level afterwards.
 */
#include "game/battle/characters/CharacterLoader.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/core/Gamification.h"

namespace Orvik {
namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\f\v";
  // For "\tab \n" first is 1 and last is 2, so two characters remain; the result views the
  // caller's buffer and must not outlive it.
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

bool CharacterLoader::DidLoadCharacter(int level) const { return prefabs.contains(level); }

engine::Prefab* CharacterLoader::GetPrefab(int level) {
  // A failed load leaves no entry, so the next request for that level tries the store again.
  if (auto it = prefabs.find(level); it != prefabs.end()) return it->second;
  return Load(level);
}

engine::Prefab* CharacterLoader::Load(int level) {
  const std::string name = Gamification::Instance != nullptr ? Gamification::Instance->GetCharacterPrefabName(level) : "";
  const std::string path = "Characters/" + std::string(Trimmed(name));
  engine::Prefab* prefab = engine::Resources::Load(path);
  if (prefab == nullptr) {
    engine::Log::Error("Failed to load Prefab at path: " + path);
    return nullptr;
  }
  prefabs[level] = prefab;
  prefabScales[level] = prefab->templateObject()->transform()->localScale();
  return prefab;
}

engine::Vector3 CharacterLoader::GetPrefabScale(int level) const {
  if (auto it = prefabScales.find(level); it != prefabScales.end()) return it->second;
  engine::Log::Warning("Prefab scale not found for prefab: " + std::to_string(level));
  return engine::Vector3(1.0f);
}

engine::Prefab* CharacterLoader::Unload(int level) {
  auto it = prefabs.find(level);
  if (it == prefabs.end()) return nullptr;
  // Copied out first because erase invalidates the iterator.
  engine::Prefab* prefab = it->second;
  prefabs.erase(it);
  return prefab;
}

}  // namespace Orvik
