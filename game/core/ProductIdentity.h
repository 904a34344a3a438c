#pragma once

#include "engine/platform/Platform.h"

namespace Orvik {

// The game as the platform knows it: "Orvik" and "Orvik Arena" name the
// player's data folder (ORVIK_DATA_DIR overrides it), the product name ends
// the privacy-policy link (Config::privacyPolicyLink) and the version is the
// build's. Every program of the game gives it to
// engine::Platform::SetIdentity at start.
engine::AppIdentity ProductIdentity();

}  // namespace Orvik
