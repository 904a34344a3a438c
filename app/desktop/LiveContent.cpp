#include "app/desktop/LiveContent.h"

#include <utility>

#include "app/desktop/ReloadBanner.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace OrvikDesktop {

LiveContent::~LiveContent() { _scene.reset(); }

bool LiveContent::Load(std::string& error, const std::function<bool()>& beforeLoad) {
  Orvik::MainScene::ValuesRead read = Orvik::MainScene::ReadValues(_contentDir);
  if (!read.error.empty()) {
    error = std::move(read.error);
    return false;
  }
  return Build(read.values, error, beforeLoad);
}

bool LiveContent::Build(const Orvik::MainScene::Values& values, std::string& error,
                        const std::function<bool()>& beforeLoad) {
  Orvik::MainScene::Result created = Orvik::MainScene::Create(_contentDir, values, _services);
  if (!created.scene) {
    error = std::move(created.error);
    return false;
  }
  _scene = std::move(created.scene);
  _values = values;
  if (beforeLoad && !beforeLoad()) return false;
  _scene->Load();
  return true;
}

void LiveContent::TearDown() {
  _scene.reset();
  // The templates of the old values go with them; input meant for the old
  // screens went with the old scene's World.
  engine::Resources::Clear();
}

LiveContent::Reload LiveContent::ReloadValues(std::string& error) {
  Orvik::MainScene::ValuesRead read = Orvik::MainScene::ReadValues(_contentDir);
  if (read.error.empty()) {
    // What the running scene holds goes first: the new one refills the
    // resource store. The content check (enough islands, a model for each
    // level, ...) runs there; should it refuse, the last good values are
    // built again.
    const Orvik::MainScene::Values kept = _values;
    TearDown();
    if (Build(read.values, error)) return Reload::Applied;
    TearDown();
    std::string rebuildError;
    if (!Build(kept, rebuildError)) engine::Log::Error("The last good content could not be built again: " + rebuildError);
  } else {
    error = std::move(read.error);
  }
  if (_scene != nullptr) ReloadBanner::Show(error);
  return Reload::Refused;
}

}  // namespace OrvikDesktop
