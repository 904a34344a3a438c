#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/InvokeQueue.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject*& GameObject::ConstructingOwner() {
  static GameObject* owner = nullptr;
  return owner;
}

GameObject::GameObject(std::string objectName, Scene* ownerScene) : _scene(ownerScene) {
  name(std::move(objectName));
  GameObject*& owner = ConstructingOwner();
  GameObject* outer = owner;
  owner = this;
  _transform = new Transform();
  owner = outer;
  _components.push_back(_transform);
}

GameObject::~GameObject() {
  // Components go in reverse order, the Transform last.
  for (size_t i = _components.size(); i-- > 0;) delete _components[i];
}

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
  Scene* ownerScene = parent != nullptr ? parent->gameObject()->scene() : Scene::current();
  if (parent == nullptr && ownerScene == nullptr) {
    Log::Error("GameObject::Create(" + objectName + "): no current scene");
    return nullptr;
  }
  auto* go = new GameObject(std::move(objectName), ownerScene);
  if (parent != nullptr) {
    go->_transform->_parent = parent;
    parent->_children.push_back(go->_transform);
    go->_activeInHierarchy = parent->gameObject()->_activeInHierarchy;
  } else {
    ownerScene->_roots.push_back(go->_transform);
  }
  return go;
}

GameObject* GameObject::CreateDetached(std::string objectName) {
  auto* go = new GameObject(std::move(objectName), nullptr);
  go->_activeSelf = false;
  go->_activeInHierarchy = false;
  return go;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.release();
  _components.push_back(c);
  if (Behaviour* b = c->AsBehaviour()) {
    if (_scene != nullptr) _scene->Register(b);
    if (_activeInHierarchy && !_destroyed) {
      if (_scene != nullptr && _scene->isDeferring()) {
        _scene->DeferAwake(b);
      } else {
        b->WakeIfDue();
        b->RefreshLive();
      }
    }
  }
  return c;
}

void GameObject::RemoveComponent(Component* component) {
  auto it = std::find(_components.begin(), _components.end(), component);
  if (it != _components.end()) _components.erase(it);
}

void GameObject::SetActive(bool value) {
  if (_activeSelf == value) return;
  _activeSelf = value;
  if (_destroyed) return;
  GameObject* parent = parentObject();
  // A root outside any scene is a prefab template: never active.
  const bool parentActive = parent != nullptr ? parent->_activeInHierarchy : _scene != nullptr;
  RefreshHierarchyActive(parentActive);
}

void GameObject::RefreshHierarchyActive(bool parentActive) {
  const bool now = parentActive && _activeSelf && !_destroyed;
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  // Callbacks may add components or children, so walk by index.
  for (size_t i = 0; i < _components.size(); ++i) {
    Behaviour* b = _components[i]->AsBehaviour();
    if (b == nullptr) continue;
    if (_activeInHierarchy) {
      if (!b->_awoken && _scene != nullptr && _scene->isDeferring()) {
        _scene->DeferAwake(b);
        continue;
      }
      b->WakeIfDue();
      b->RefreshLive();
    } else {
      b->RefreshLive();
      if (_scene != nullptr && b->_routineCount > 0) _scene->routines().StopAll(b);
    }
  }
  for (int i = 0; i < childObjectCount(); ++i) childObject(i)->RefreshHierarchyActive(_activeInHierarchy);
}

void GameObject::layer(int value) {
  if (value < 0 || value > 31) {
    Log::Error("GameObject " + name() + ": layer " + std::to_string(value) + " is outside 0..31");
    return;
  }
  _layer = value;
}

int GameObject::childObjectCount() const { return _transform->childCount(); }

GameObject* GameObject::childObject(int index) const { return _transform->_children[static_cast<size_t>(index)]->gameObject(); }

GameObject* GameObject::parentObject() const {
  return _transform->_parent != nullptr ? _transform->_parent->gameObject() : nullptr;
}

void GameObject::MarkDestroyRequested() { _destroyRequested = true; }

}  // namespace engine
