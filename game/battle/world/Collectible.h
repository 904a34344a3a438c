#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Prefab;
}

namespace Orvik {

// An animal on the islands. For now it carries the shared types; the
// behaviour joins it later.
class Collectible : public engine::Behaviour {
 public:
  enum class Type : int32_t { None = 0, Duck = 1, Chicken = 2, Goat = 3, Sheep = 4, Cow = 5 };

  // One animal kind of the collectible set.
  struct Data {
    Type type = Type::None;
    // The animal's body template; null until its model is registered.
    engine::Prefab* prefab = nullptr;
    int point = 0;
    float speed = 0.0f;
    int count = 0;
    // Resource path the prefab is resolved from.
    std::string prefabPath;
  };
};

}  // namespace Orvik
