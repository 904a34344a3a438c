#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/CallbackProbe.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

// A node of the scene: name, tag, layer, active flag, a Transform (always its
// first component) and further components in the order they were added.
// GameObjects are owned by their scene (a prefab's template by its prefab)
// and freed only through Destroy / DestroyImmediate.
//
// Once its destruction has begun (its OnDisable / OnDestroy are running or
// about to) an object is dying: it cannot move, nothing can be created or
// moved under it (error line each), it wakes nothing, and it is gone when its
// destruction ends. Every object is thus either live and destroyable or gone.
class GameObject final : public Object {
 public:
  // A new active object in the current scene, under `parent` (local position
  // and rotation zero, scale one) or at the scene's root. Null with an error
  // line when there is no current scene, when the parent is dying, or while
  // the scene is being torn down (unloaded or reloaded). The child of a
  // prefab template belongs to that template.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  ~GameObject() override;

  // Adds a component. On an object active in the hierarchy its Awake and
  // then (if enabled) OnEnable run at once, or, while a scene loads or a
  // prefab instantiates, after the builder has returned. A second Transform
  // is refused (the existing one is returned). Added to a dying object it
  // never wakes and goes with its object.
  template <class T>
  T* AddComponent();

  // The first component that is a T (its class or one derived from it, or
  // an interface it implements), in order; null if none. Each component
  // knows its exact class, so a lookup costs a compare per component (a
  // dynamic_cast only the first time a class is asked about).
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Self first, then each ancestor; only objects active in the hierarchy
  // unless includeInactive.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // Self first, then children depth first in order; skips objects that are
  // not active in the hierarchy unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  const std::vector<Component*>& components() const { return _components; }

  Transform* transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  // Activation runs Awake (first time) and OnEnable over the subtree that
  // becomes active; deactivation runs OnDisable and stops the routines of the
  // subtree's behaviours (pending Invoke calls are kept).
  void SetActive(bool value);

  // Covers a request for an ancestor too, and the destruction under way.
  bool isDestroyRequested() const override;
  // Its destruction has begun (see the class comment).
  bool isDying() const { return _destroyed; }

  std::string tag = "Untagged";
  bool CompareTag(std::string_view value) const { return tag == value; }

  int layer() const { return _layer; }
  // 0..31; other values are refused with an error line.
  void layer(int value);
  // Counts the layer changes of every object, process-wide: while it holds
  // still, no object's layer changed.
  static uint64_t layerChanges() { return _layerChanges; }

  // Children as game objects (the Transform's children), for traversals.
  int childObjectCount() const;
  GameObject* childObject(int index) const;
  GameObject* parentObject() const;

 private:
  friend class Scene;
  friend class Transform;
  friend class Prefab;
  friend class Behaviour;
  friend void Destroy(Object*, float);
  friend void DestroyImmediate(Object*);

  GameObject(std::string name, Scene* scene);
  static GameObject* CreateDetached(std::string name);  // no scene, inactive

  // `phases`: the frame callbacks of a behaviour's class (ignored for other
  // components).
  Component* Attach(std::unique_ptr<Component> component, uint8_t phases);
  static GameObject*& ConstructingOwner();
  // Sets ConstructingOwner for a component constructor, undone however the
  // constructor ends.
  class ConstructingScope {
   public:
    explicit ConstructingScope(GameObject* go) : _outer(ConstructingOwner()) { ConstructingOwner() = go; }
    ~ConstructingScope() { ConstructingOwner() = _outer; }
    ConstructingScope(const ConstructingScope&) = delete;
    ConstructingScope& operator=(const ConstructingScope&) = delete;

   private:
    GameObject* _outer;
  };

  // Recomputes activeInHierarchy for the subtree and runs the callbacks.
  // Callbacks may change the tree meanwhile: it walks a snapshot of the
  // components and children and skips what left or died.
  void RefreshHierarchyActive(bool parentActive);
  void RemoveComponent(Component* component);
  // True if an engine walk (activation or destruction) over some object of
  // this subtree is running: freeing the subtree now would free it under
  // the walk.
  bool IsSubtreeBusy() const;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
  template <class T>
  T* FindInChildren(bool includeInactive) const;

  std::vector<Component*> _components;  // owned; _components[0] is the Transform
  Transform* _transform = nullptr;
  Scene* _scene = nullptr;
  int _layer = 0;
  int _busy = 0;  // engine walks over this object in progress
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyed = false;  // dying: destruction has begun
  friend class Component;

  // Marks an object as walked for the scope's life.
  class BusyScope {
   public:
    explicit BusyScope(GameObject& go);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    GameObject& _go;
  };
  static inline int _busyObjects = 0;  // objects with _busy > 0, process-wide
  static inline uint64_t _layerChanges = 0;
};

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  if constexpr (std::is_same_v<T, Transform>) {
    return _transform;
  } else {
    std::unique_ptr<T> component;
    {
      const ConstructingScope constructing(this);
      component = std::make_unique<T>();
    }
    T* raw = component.get();
    raw->_typeId = detail::ComponentTypeId<T>();
    Attach(std::move(component), detail::PhasesDefinedBy<T>());
    return raw;
  }
}

template <class T>
T* GameObject::GetComponent() const {
  auto& query = detail::ComponentQuery<T>::Get();
  for (Component* c : _components) {
    if (T* found = query.As(c, c->_typeId)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  auto& query = detail::ComponentQuery<T>::Get();
  std::vector<T*> out;
  for (Component* c : _components) {
    if (T* found = query.As(c, c->_typeId)) out.push_back(found);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go != nullptr; go = go->parentObject()) {
    if (!includeInactive && !go->_activeInHierarchy) continue;
    if (T* found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (int i = 0, n = childObjectCount(); i < n; ++i) {
    if (T* found = childObject(i)->FindInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  return FindInChildren<T>(includeInactive);
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return;
  auto& query = detail::ComponentQuery<T>::Get();
  for (Component* c : _components) {
    if (T* found = query.As(c, c->_typeId)) out.push_back(found);
  }
  for (int i = 0, n = childObjectCount(); i < n; ++i) childObject(i)->CollectInChildren<T>(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren<T>(out, includeInactive);
  return out;
}

// Inline: every behaviour asks for it, many every frame.
inline Transform* Component::transform() const { return _gameObject->transform(); }

// Component's forwarding templates (declared in Component.h).
template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::As() {
  return detail::ComponentQuery<T>::Get().As(this, _typeId);
}

}  // namespace engine

// Most users of GameObject also need Transform.
#include "engine/core/Transform.h"
