#pragma once

#include "engine/serialization/StrictJson.h"

namespace Orvik {

// The settings and world files are read with the strict JSON rules: repeated
// keys, numbers out of range and deep nesting are refused by field name.
using SettingsDocument = engine::StrictJson;

}  // namespace Orvik
