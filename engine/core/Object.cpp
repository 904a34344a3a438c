#include "engine/core/Object.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Check.h"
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
// The game object of `obj` (itself or a component's); null, with an error
// line, for what may not be destroyed: a lone Transform, or a prefab's
// template and anything in it (its prefab frees it).
GameObject* DestroyableObjectOf(Object* obj) {
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (go == nullptr) {
    if (!ORVIK_CHECK(dynamic_cast<Transform*>(obj) == nullptr,
                     "Destroying a Transform is not allowed; destroy its GameObject instead (" + obj->name() + ")")) {
      return nullptr;
    }
    auto* component = dynamic_cast<Component*>(obj);
    if (component == nullptr) return nullptr;
    go = component->gameObject();
  }
  if (go->scene() == nullptr) {
    Log::Error("Destroy(" + obj->name() + "): a prefab's template cannot be destroyed");
    return nullptr;
  }
  return go;
}
}  // namespace

void Destroy(Object* obj, float delay) {
  if (obj == nullptr) return;
  GameObject* go = DestroyableObjectOf(obj);
  if (go == nullptr) return;
  go->scene()->QueueDestroy(obj, delay);
}

void DestroyImmediate(Object* obj) {
  if (obj == nullptr) return;
  GameObject* go = DestroyableObjectOf(obj);
  if (go == nullptr) return;
  if (go == obj) {
    Scene::DestroyObject(go);
  } else {
    Scene::DestroyComponent(static_cast<Component*>(obj));
  }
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
