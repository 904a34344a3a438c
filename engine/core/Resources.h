#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Prefab;

// The resource store: prefabs by path ("Characters/007-Name"). Content
// registers them at start-up; they outlive scene reloads.
class Resources {
 public:
  // Replaces an earlier prefab at the same path (warning line).
  static void Register(std::string path, std::shared_ptr<Prefab> prefab);
  // The prefab at that path, or null when none is registered.
  static Prefab* Load(std::string_view path);
  static bool Contains(std::string_view path);
  // Forgets every prefab (their templates are destroyed).
  static void Clear();
};

}  // namespace engine
