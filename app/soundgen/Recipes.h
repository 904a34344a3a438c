#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SoundGen {

struct Recipe {
  std::string file;  // in content/sounds/, e.g. "ButtonTap.wav"
  std::vector<int16_t> (*make)();
};

// Every sound of the game: the UI sounds, the game sounds and the animals.
const std::vector<Recipe>& Recipes();

}  // namespace SoundGen
