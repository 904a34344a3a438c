#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/InvokeQueue.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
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
  {
    const ConstructingScope constructing(this);
    _transform = new Transform();
  }
  _transform->_typeId = detail::ComponentTypeId<Transform>();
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
  // A child of a dying object would be freed with it after waking under it,
  // never disabled; one made during a teardown would outlive its scene.
  if (parent != nullptr && parent->gameObject()->_destroyed) {
    Log::Error("GameObject::Create(" + objectName + "): its parent " + parent->gameObject()->name() +
               " is being destroyed");
    return nullptr;
  }
  if (ownerScene != nullptr && ownerScene->_tearingDown) {
    Log::Error("GameObject::Create(" + objectName + "): scene " + ownerScene->name() + " is being torn down");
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

Component* GameObject::Attach(std::unique_ptr<Component> component, uint8_t phases) {
  Component* c = component.release();
  _components.push_back(c);
  if (Behaviour* b = c->AsBehaviour()) {
    b->_phases = phases;
    if (_scene != nullptr) _scene->Register(b);
    if (_destroyed) {
      b->_destroying = true;  // never wakes; freed with its object
    } else if (_activeInHierarchy) {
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

bool GameObject::isDestroyRequested() const {
  for (const GameObject* go = this; go != nullptr; go = go->parentObject()) {
    if (go->Object::isDestroyRequested() || go->_destroyed) return true;
  }
  return false;
}

GameObject::BusyScope::BusyScope(GameObject& go) : _go(go) {
  if (_go._busy++ == 0) ++_busyObjects;
}

GameObject::BusyScope::~BusyScope() {
  if (--_go._busy == 0) --_busyObjects;
}

bool GameObject::IsSubtreeBusy() const {
  if (_busyObjects == 0) return false;
  if (_busy > 0) return true;
  for (const Transform* child : _transform->_children) {
    if (child->gameObject()->IsSubtreeBusy()) return true;
  }
  return false;
}

namespace {
// Snapshots of the component and child lists of the activation walks in
// progress, one stack for all of them (a walk pushes its own above those of
// the walks around it), so a warm walk allocates nothing. Never destroyed: a
// scene torn down during static destruction may still walk.
std::vector<Ref<Object>>& WalkSnapshots() {
  static auto* stack = new std::vector<Ref<Object>>();
  return *stack;
}
}  // namespace

void GameObject::RefreshHierarchyActive(bool parentActive) {
  const bool now = parentActive && _activeSelf && !_destroyed;
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  const BusyScope busy(*this);

  std::vector<Ref<Object>>& stack = WalkSnapshots();
  const size_t base = stack.size();
  for (Component* c : _components) {
    if (c->AsBehaviour() != nullptr) stack.emplace_back(c);
  }
  const size_t firstChild = stack.size();
  for (Transform* child : _transform->_children) stack.emplace_back(child->gameObject());
  const size_t end = stack.size();

  // Each step reads the state as it is now: a callback may have turned this
  // object back, and a behaviour added meanwhile woke in AddComponent.
  for (size_t i = base; i < firstChild; ++i) {
    Object* entry = stack[i].get();
    if (entry == nullptr) continue;  // destroyed by an earlier callback
    Behaviour* b = static_cast<Component*>(entry)->AsBehaviour();
    if (_activeInHierarchy) {
      if (!b->_awoken && _scene != nullptr && _scene->isDeferring()) {
        _scene->DeferAwake(b);
        continue;
      }
      b->WakeIfDue();
      b->RefreshLive();
    } else {
      b->RefreshLive();
      if (!_activeInHierarchy && _scene != nullptr && b->_routineCount > 0) _scene->routines().StopAll(b);
    }
  }
  // A child that left was refreshed against its new parent when it moved;
  // one that joined, when it joined.
  for (size_t i = firstChild; i < end; ++i) {
    auto* child = static_cast<GameObject*>(stack[i].get());
    if (child != nullptr && child->parentObject() == this) child->RefreshHierarchyActive(_activeInHierarchy);
  }
  stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end());
}

void GameObject::layer(int value) {
  if (value < 0 || value > 31) {
    Log::Error("GameObject " + name() + ": layer " + std::to_string(value) + " is outside 0..31");
    return;
  }
  if (value != _layer) ++_layerChanges;
  _layer = value;
}

int GameObject::childObjectCount() const { return _transform->childCount(); }

GameObject* GameObject::childObject(int index) const { return _transform->_children[static_cast<size_t>(index)]->gameObject(); }

GameObject* GameObject::parentObject() const {
  return _transform->_parent != nullptr ? _transform->_parent->gameObject() : nullptr;
}


}  // namespace engine
