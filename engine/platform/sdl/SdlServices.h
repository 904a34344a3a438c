#pragma once

#include <filesystem>

#include "engine/core/WorldServices.h"
#include "engine/platform/Platform.h"

namespace engine {

// The SDL implementations of the device services, for a program to hand to
// its World: the browser (SdlUrlOpener) and the vibration motor
// (SdlVibrator); the others stay the defaults. It also makes SDL's user data
// folder rule (SdlUserDataFolder) the process's. Sound is opened apart, by
// OpenSdlAudio (SdlAudioBackend.h). Call it at start, after
// Platform::SetIdentity and before the first use of the data folder.
WorldServices SdlServices();

// SDL's preference path for the identity's organisation and product
// (SDL_GetPrefPath, which makes the folder); empty when SDL has none.
std::filesystem::path SdlUserDataFolder(const AppIdentity& identity);

}  // namespace engine
