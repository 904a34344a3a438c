/*
 * Maps paths to shared prefabs in one process-wide table that registration fills and lookups
 * borrow from.
 */
#include "engine/core/Resources.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Prefab>, std::less<>>& Store() {
  // Built on first use; std::less<> lets find take a string_view without building a string.
  static std::map<std::string, std::shared_ptr<Prefab>, std::less<>> store;
  return store;
}
}  // namespace

void Resources::Register(std::string path, std::shared_ptr<Prefab> prefab) {
  auto& store = Store();
  auto it = store.find(path);
  if (it != store.end()) {
    Log::Warning("Resources: replacing the prefab at " + path);
    // Drops the store's share of the old prefab, so pointers from earlier Loads may dangle.
    it->second = std::move(prefab);
    return;
  }
  store.emplace(std::move(path), std::move(prefab));
}

Prefab* Resources::Load(std::string_view path) {
  auto& store = Store();
  auto it = store.find(path);
  return it == store.end() ? nullptr : it->second.get();
}

// A path registered with a null prefab counts as absent.
bool Resources::Contains(std::string_view path) { return Load(path) != nullptr; }

void Resources::Clear() { Store().clear(); }

}  // namespace engine
