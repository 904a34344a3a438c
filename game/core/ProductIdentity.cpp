/*
 * Supplies the names and build version that identify the game to the platform.
 */
#include "game/core/ProductIdentity.h"

namespace Orvik {

engine::AppIdentity ProductIdentity() { return {"Orvik", "Orvik Arena", ORVIK_APP_VERSION, "ORVIK_DATA_DIR"}; }

}  // namespace Orvik
