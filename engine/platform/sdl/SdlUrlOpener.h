#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens web addresses with SDL_OpenURL; anything else is refused with a
// warning line (see WebUrlOpener).
class SdlUrlOpener : public WebUrlOpener {
 public:
  SdlUrlOpener();
};

}  // namespace engine
