#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/scene/MainScene.h"
#include "engine/core/WorldServices.h"

namespace engine {
class Scene;
}

namespace OrvikDesktop {

// The game's scene together with the designer values it was built from,
// so the values can be read again while the game runs (orvik --watch):
// good values replace the scene, built as at start-up; bad ones leave the
// running scene and its values alone and show the error in a banner.
class LiveContent {
 public:
  // Every scene it builds gets a World handed `services`.
  explicit LiveContent(std::filesystem::path contentDir, engine::WorldServices services = {})
      : _contentDir(std::move(contentDir)), _services(std::move(services)) {}
  ~LiveContent();
  LiveContent(const LiveContent&) = delete;
  LiveContent& operator=(const LiveContent&) = delete;

  // Reads the values, builds the scene and loads it (no frame runs); false,
  // with the reason in `error`, for content the game cannot start with.
  // `beforeLoad` runs between the two, once the scene's World exists; when
  // it returns false the scene is not loaded and Load returns false.
  bool Load(std::string& error, const std::function<bool()>& beforeLoad = {});

  enum class Reload { Applied, Refused };
  // Reads the values again with the same checks as at start-up. Good ones:
  // the scene is taken down, the resource store emptied and the scene built
  // and loaded again from them (its first frame is the caller's). Bad ones:
  // the running scene keeps its values and shows `error` in its banner.
  Reload ReloadValues(std::string& error);

  engine::Scene* scene() const { return _scene.get(); }
  const std::filesystem::path& contentDir() const { return _contentDir; }
  // The values the running scene was built from.
  const Orvik::MainScene::Values& values() const { return _values; }

 private:
  bool Build(const Orvik::MainScene::Values& values, std::string& error, const std::function<bool()>& beforeLoad = {});
  void TearDown();

  std::filesystem::path _contentDir;
  engine::WorldServices _services;
  Orvik::MainScene::Values _values;
  std::unique_ptr<engine::Scene> _scene;
};

}  // namespace OrvikDesktop
