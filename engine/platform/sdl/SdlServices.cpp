/*
 * Builds the services an SDL program runs with and works out its user data folder.
 */
#include "engine/platform/sdl/SdlServices.h"

#include <SDL.h>

#include <memory>

#include "engine/platform/sdl/SdlUrlOpener.h"
#include "engine/platform/sdl/SdlVibrator.h"

namespace engine {

WorldServices SdlServices() {
  Platform::SetDataFolderRule(SdlUserDataFolder);
  WorldServices services;
  services.urlOpener = std::make_shared<SdlUrlOpener>();
  services.vibrator = std::make_shared<SdlVibrator>();
  return services;
}

std::filesystem::path SdlUserDataFolder(const AppIdentity& identity) {
  char* pref = SDL_GetPrefPath(identity.organisation.c_str(), identity.product.c_str());
  if (pref == nullptr) return {};
  std::filesystem::path folder(pref);
  // The string belongs to SDL's allocator and is freed with SDL_free, once the path has copied it.
  SDL_free(pref);
  return folder;
}

}  // namespace engine
