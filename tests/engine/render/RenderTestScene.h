#pragma once

#include <memory>

#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine::testing {

// A fresh, loaded, empty scene with the default 1080 x 1920 screen.
class RenderTestScene {
 public:
  RenderTestScene() {
    ResetEngineStatics();
    scene = std::make_unique<Scene>("render test", [](Scene&) {});
    scene->Load();
  }

  // A camera at the origin looking along +z (60 degrees, 0.3 .. 1000).
  Camera* MakeCamera(const char* name = "Main Camera", bool tagMain = true) {
    GameObject* object = GameObject::Create(name);
    if (tagMain) object->tag = "MainCamera";
    return object->AddComponent<Camera>();
  }

  std::unique_ptr<Scene> scene;
};

}  // namespace engine::testing
