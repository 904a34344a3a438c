#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// A recipe for an object tree: the builder gets a fresh root (named after
// the prefab) and adds the components, children (GameObject::Create(name,
// root.transform())) and designer-set fields. Instantiate runs it for each
// copy; templateObject() is one copy kept inactive, outside every scene, so
// its fields and scale can be read; it lives as long as the prefab (across
// scene reloads).
class Prefab {
 public:
  Prefab(std::string name, std::function<void(GameObject& root)> build);
  ~Prefab();
  Prefab(const Prefab&) = delete;
  Prefab& operator=(const Prefab&) = delete;

  const std::string& name() const { return _name; }
  // Built on first use; never active, so its components get no callbacks.
  GameObject* templateObject() const;

 private:
  friend GameObject* Instantiate(const Prefab&, Transform*);
  void Build(GameObject& root) const;

  std::string _name;
  std::function<void(GameObject& root)> _build;
  mutable GameObject* _template = nullptr;
};

}  // namespace engine
