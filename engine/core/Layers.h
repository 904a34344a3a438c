#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers. Defaults: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI", 6 "Island", 7 "Collectible",
// 8 "Sea", 9 "Character", 10 "CharacterPiece", 11 "Trigger"; others unnamed.
class LayerMask {
 public:
  // -1 for an unknown (or empty) name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or one outside 0..31.
  static std::string LayerToName(int layer);
  // The bit mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
  static void ResetToDefaults();
};

}  // namespace engine
