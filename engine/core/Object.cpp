#include "engine/core/Object.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}  // namespace

Object::Object() : _token(new detail::ObjectToken()), _instanceId(nextInstanceId++) {}

Object::~Object() {
  _token->alive = false;
  _token->Release();
}

namespace {
Scene* SceneOf(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) return go->scene();
  if (auto* c = dynamic_cast<Component*>(obj)) return c->gameObject()->scene();
  return nullptr;
}
}  // namespace

void Destroy(Object* obj, float delay) {
  if (obj == nullptr) return;
  if (dynamic_cast<Transform*>(obj) != nullptr) {
    Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead (" + obj->name() + ")");
    return;
  }
  Scene* scene = SceneOf(obj);
  if (scene == nullptr) scene = Scene::current();
  if (scene == nullptr) {
    DestroyImmediate(obj);
    return;
  }
  scene->QueueDestroy(obj, delay);
}

void DestroyImmediate(Object* obj) {
  if (obj == nullptr) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    Scene::DestroyObject(go);
    return;
  }
  if (dynamic_cast<Transform*>(obj) != nullptr) {
    Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead (" + obj->name() + ")");
    return;
  }
  if (auto* c = dynamic_cast<Component*>(obj)) Scene::DestroyComponent(c);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  Scene* scene = parent != nullptr ? parent->gameObject()->scene() : Scene::current();
  if (scene == nullptr) {
    Log::Error("Instantiate(" + prefab.name() + "): no current scene");
    return nullptr;
  }
  scene->BeginDeferral();
  GameObject* root = GameObject::Create(prefab.name(), parent);
  if (root != nullptr) {
    try {
      prefab.Build(*root);
    } catch (...) {
      // A half-built copy would be an object nobody holds: it goes at once,
      // before any of its callbacks ran.
      detail::ReportCallbackException("Instantiate(" + prefab.name() + ")");
      Scene::DestroyObject(root);
      root = nullptr;
    }
  }
  scene->EndDeferral();
  return root;
}

}  // namespace engine
