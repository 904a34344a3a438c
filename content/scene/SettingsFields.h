#pragma once

#include <string>
#include <vector>

#include "content/scene/SettingsFieldTable.h"

namespace Orvik {

// The field tables of the settings files (content/settings/*.json): what
// each field means and the range the loader accepts. The settings loader
// reads every value through them and the settings reference is printed from
// them.
const FieldTable& GameSettingsFields();
// Both character tables (CharacterSettingsFirstRelease.json and
// CharacterSettings.json) have these fields.
const FieldTable& CharacterSettingsFields();
const FieldTable& CollectibleSetFields();
// The whole number of animals a battle may spawn: each is an object made at
// start. The loader checks it and the collectible set's rule states it.
inline constexpr int maxAnimals = 10000;
const FieldTable& BattleBoundaryFields();
const FieldTable& ServiceSettingsFields();

// A content file and the table it is read with.
struct ContentFileFields {
  // Relative to the content folder: "settings/GameSettings.json".
  std::vector<std::string> files;
  const FieldTable* table = nullptr;
};

// Every file of the settings folder, in the order the loader reads them.
std::vector<ContentFileFields> SettingsFileFields();

}  // namespace Orvik
