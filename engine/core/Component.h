#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

// Something attached to a GameObject. Made only by GameObject::AddComponent,
// which sets gameObject() before the constructor body runs (so constructors
// may read it); freed with its object or by Destroy.
class Component : public Object {
 public:
  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;

  const std::string& name() const override;
  void name(std::string value) override;
  // Also true when its object's destruction is requested.
  bool isDestroyRequested() const override;
  const std::string& tag() const;
  bool CompareTag(std::string_view value) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // This component as a T (its class, a base or an interface it has), or
  // null: once a component of its class has been asked, a table lookup
  // instead of a dynamic_cast.
  template <class T>
  T* As();
  template <class T>
  const T* As() const {
    return const_cast<Component*>(this)->As<T>();
  }

 protected:
  Component();

 private:
  friend class GameObject;
  friend class Scene;
  // Non-null for behaviours: lets the engine skip a dynamic_cast.
  virtual Behaviour* AsBehaviour() { return nullptr; }

  GameObject* _gameObject;
  int _typeId = -1;  // detail::ComponentTypeId of its exact class
};

}  // namespace engine

// The template bodies above are defined at the end of GameObject.h.
#include "engine/core/GameObject.h"
