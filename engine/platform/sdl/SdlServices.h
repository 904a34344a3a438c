#pragma once

#include <filesystem>

#include "engine/platform/Platform.h"

namespace engine {

// Installs the SDL implementations of the device services: the browser
// (SdlUrlOpener), the vibration motor (SdlVibrator) and SDL's user data
// folder rule (SdlUserDataFolder). The other services keep their defaults.
// Sound is installed apart, by UseSdlAudio (SdlAudioBackend.h).
// Call it at start, after Platform::SetIdentity and before the first use of
// the data folder.
void UseSdlServices();

// SDL's preference path for the identity's organisation and product
// (SDL_GetPrefPath, which makes the folder); empty when SDL has none.
std::filesystem::path SdlUserDataFolder(const AppIdentity& identity);

}  // namespace engine
