/*
 * Keeps one table of 32 layer names and converts between names, indices and bit masks. Lookups
 * scan the table from 0 up, so the lowest layer wins when two share a name.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::array<std::string, 32> DefaultNames() {
  std::array<std::string, 32> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

// Built on first use, so it also works during static initialisation of other files.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = DefaultNames();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match layer 3 in
  // the default table.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < 32; ++i) {
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // "Water" and "UI" give 16 | 32 = 48.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) {
    Log::Error("LayerMask: layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetToDefaults() { Names() = DefaultNames(); }

}  // namespace engine
