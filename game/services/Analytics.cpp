#include "game/services/Analytics.h"

namespace Orvik {

void Analytics::SetCustomUserDataAttributes() {}

}  // namespace Orvik
