/*
 * Passes WebUrlOpener a callback that turns SDL_OpenURL's 0 into true.
 */
#include "engine/platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

namespace engine {

SdlUrlOpener::SdlUrlOpener() : WebUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }) {}

}  // namespace engine
