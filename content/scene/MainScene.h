#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace Orvik {

class SettingsAssets;

// Builds the game's one scene from the content folder: the settings assets,
// then the managers and the UI, in the order their creation needs.
class MainScene {
 public:
  static inline const std::string sceneName = "Main";

  struct Result {
    std::unique_ptr<engine::Scene> scene;  // null when the settings failed
    std::string error;                     // the settings error, else empty
  };

  // Loads and validates the settings of `contentDir` and returns the scene
  // that builds the game from them (not loaded yet). The scene keeps the
  // settings for its reloads.
  static Result Create(const std::filesystem::path& contentDir);

  // The scene's objects, in build order. `settings` must outlive the scene.
  static void Build(engine::Scene& scene, SettingsAssets& settings);
};

}  // namespace Orvik
