#include "engine/platform/sdl/SdlServices.h"

#include <SDL.h>

#include <memory>

#include "engine/platform/sdl/SdlUrlOpener.h"
#include "engine/platform/sdl/SdlVibrator.h"

namespace engine {

void UseSdlServices() {
  Platform::SetUrlOpener(std::make_unique<SdlUrlOpener>());
  Platform::SetVibrator(std::make_unique<SdlVibrator>());
  Platform::SetDataFolderRule(SdlUserDataFolder);
}

std::filesystem::path SdlUserDataFolder(const AppIdentity& identity) {
  char* pref = SDL_GetPrefPath(identity.organisation.c_str(), identity.product.c_str());
  if (pref == nullptr) return {};
  std::filesystem::path folder(pref);
  SDL_free(pref);
  return folder;
}

}  // namespace engine
