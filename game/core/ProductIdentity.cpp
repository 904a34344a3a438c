#include "game/core/ProductIdentity.h"

namespace Orvik {

engine::AppIdentity ProductIdentity() { return {"Orvik", "Orvik Arena", ORVIK_APP_VERSION}; }

}  // namespace Orvik
