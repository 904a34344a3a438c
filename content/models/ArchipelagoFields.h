#pragma once

#include "content/scene/SettingsFieldTable.h"

namespace Orvik::Models {

// The fields of the world file (content/world/Archipelago.json): what each
// means and the range the loader accepts. The world loader reads every value
// through them and the settings reference is printed from them.
const FieldTable& ArchipelagoFields();

}  // namespace Orvik::Models
