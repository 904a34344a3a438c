#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The names of the 32 layers, one table for the process (like a project's
// settings: the program's content names its own layers once, at start).
// The engine names only its built-in ones: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; the others are unnamed until named.
class LayerMask {
 public:
  // -1 for an unknown (or empty) name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or one outside 0..31.
  static std::string LayerToName(int layer);
  // The bit mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
  // Back to the engine's names only.
  static void ResetToDefaults();
};

}  // namespace engine
