/*
 * Name and tag live on the game object, so renaming a component renames its object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
// Ids count up from 0, leaving -1 for an unknown class.
int NextComponentTypeId() {
  static int next = 0;
  return next++;
}
}  // namespace detail

// The owner is null unless a ConstructingScope is open around the constructor.
Component::Component() : _gameObject(GameObject::ConstructingOwner()) {}

const std::string& Component::name() const { return _gameObject->name(); }

void Component::name(std::string value) { _gameObject->name(std::move(value)); }

bool Component::isDestroyRequested() const { return Object::isDestroyRequested() || _gameObject->isDestroyRequested(); }

const std::string& Component::tag() const { return _gameObject->tag; }

bool Component::CompareTag(std::string_view value) const { return _gameObject->tag == value; }

}  // namespace engine
