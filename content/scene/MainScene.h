#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "content/models/Archipelago.h"
#include "content/scene/SettingsAssets.h"
#include "engine/core/Scene.h"

namespace Orvik {

struct SceneContent;

// Builds the game's one scene from the content folder: the settings assets,
// the archipelago, the models and effects, then the managers and the UI, in
// the order their creation needs.
class MainScene {
 public:
  static inline const std::string sceneName = "Main";

  struct Result {
    std::unique_ptr<engine::Scene> scene;  // null when the content failed
    std::string error;                     // the settings or content error, else empty
  };

  // The designer values a scene is made from: the settings and the
  // archipelago, read and validated.
  struct Values {
    SettingsAssets settings;
    Models::Archipelago archipelago;
    std::string archipelagoFile;
  };
  struct ValuesRead {
    Values values;
    std::string error;  // the first fault, naming the file; empty when good
  };

  // Reads and validates the settings and the archipelago of `contentDir`,
  // and nothing else: the resource store and the running scene are left
  // alone, so a live reload can refuse a bad edit and keep what it has.
  // A fault is logged as an error line.
  static ValuesRead ReadValues(const std::filesystem::path& contentDir);

  // Loads and validates the settings and the archipelago of `contentDir`,
  // registers the models and effects in the resource store, checks that the
  // content can make every battle the settings ask for, and returns the
  // scene that builds the game from them (not loaded yet). A failure is
  // logged as an error line, naming the file, and returned as `error`. The
  // scene keeps the settings and content for its reloads. Its World is
  // handed `services`, the device services the program chose.
  static Result Create(const std::filesystem::path& contentDir, engine::WorldServices services = {});
  // The same from values already read (the sounds still come from
  // `contentDir`). Call it with no scene alive: it fills the resource store.
  static Result Create(const std::filesystem::path& contentDir, const Values& values,
                       engine::WorldServices services = {});

  // The scene's objects, in build order. Both must outlive the scene.
  static void Build(engine::Scene& scene, SettingsAssets& settings, const SceneContent& content);
};

}  // namespace Orvik
