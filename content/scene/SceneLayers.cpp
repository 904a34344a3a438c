#include "content/scene/SceneLayers.h"

#include <array>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace Orvik::SceneLayers {

namespace {

constexpr std::array<int, 8> sceneLayers = {Default, UI, Island, Collectible, Sea, Character, CharacterPiece, Trigger};

// The pairs that touch; every other pair of scene layers passes through.
constexpr std::array<std::pair<int, int>, 14> touchingPairs = {{
    {Default, Default},
    {Default, Collectible},
    {Default, Character},
    {Default, CharacterPiece},
    {Character, Character},
    {Character, Collectible},
    {Character, CharacterPiece},
    {CharacterPiece, CharacterPiece},
    {CharacterPiece, Island},
    {CharacterPiece, Sea},
    {Trigger, Collectible},
    {Trigger, CharacterPiece},
    // Fixed ground against fixed ground never meets; listed so the matrix
    // reads as the default for the static layers.
    {Default, Island},
    {Default, Sea},
}};

bool Touch(int a, int b) {
  for (const auto& [first, second] : touchingPairs) {
    if ((first == a && second == b) || (first == b && second == a)) return true;
  }
  return false;
}

}  // namespace

void ApplyCollisionMatrix() {
  for (size_t i = 0; i < sceneLayers.size(); ++i) {
    for (size_t j = i; j < sceneLayers.size(); ++j) {
      const int a = sceneLayers[i];
      const int b = sceneLayers[j];
      engine::Physics::IgnoreLayerCollision(a, b, !Touch(a, b));
    }
  }
}

void NameLayers() {
  engine::LayerMask::SetLayerName(Island, "Island");
  engine::LayerMask::SetLayerName(Collectible, "Collectible");
  engine::LayerMask::SetLayerName(Sea, "Sea");
  engine::LayerMask::SetLayerName(Character, "Character");
  engine::LayerMask::SetLayerName(CharacterPiece, "CharacterPiece");
  engine::LayerMask::SetLayerName(Trigger, "Trigger");
}

}  // namespace Orvik::SceneLayers
