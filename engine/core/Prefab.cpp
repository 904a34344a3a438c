/*
 * Runs a stored builder on a root object, and lazily keeps one detached copy as the template,
 * which the prefab destroys with itself.
 */
#include "engine/core/Prefab.h"

#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Prefab::Prefab(std::string prefabName, std::function<void(GameObject& root)> build)
    : _name(std::move(prefabName)), _build(std::move(build)) {}

Prefab::~Prefab() {
  if (_template != nullptr) Scene::DestroyObject(_template);
}

GameObject* Prefab::templateObject() const {
  if (_template == nullptr) {
    // Stored before building, so a builder that throws is not run again by later calls.
    _template = GameObject::CreateDetached(_name);
    try {
      Build(*_template);
    } catch (...) {
      // The template keeps what was built; it never runs callbacks.
      detail::ReportCallbackException("Prefab " + _name + ": building the template");
    }
  }
  return _template;
}

void Prefab::Build(GameObject& root) const {
  // An empty builder leaves the root bare.
  if (_build) _build(root);
}

}  // namespace engine
