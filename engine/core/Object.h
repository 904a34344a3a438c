#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Prefab;
class Transform;

namespace detail {
// Shared by an Object and every Ref to it. The object marks it dead when it
// is destroyed; the last holder frees it. Single-threaded by design.
struct ObjectToken {
  int holders = 1;
  bool alive = true;

  void Acquire() { ++holders; }
  void Release() {
    if (--holders == 0) delete this;
  }
};
}  // namespace detail

// Base of GameObject and Component: a name and an identity that Refs follow.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // A component's name is its game object's name.
  virtual const std::string& name() const { return _name; }
  virtual void name(std::string value) { _name = std::move(value); }

  // Unique for the life of the process.
  int GetInstanceID() const { return _instanceId; }

  // True once a deferred Destroy has been requested for it, for its object
  // (a component) or for an ancestor object, or while it is being destroyed:
  // it goes at the end of the frame (or when the delay is over) and keeps
  // working until then. An object moved out from under a destroyed ancestor
  // before then stays.
  virtual bool isDestroyRequested() const { return _destroyRequested; }

 protected:
  Object();

 private:
  template <class T>
  friend class Ref;
  friend class Scene;
  friend class GameObject;
  friend void Destroy(Object*, float);

  detail::ObjectToken* _token;
  std::string _name;
  int _instanceId;
  bool _destroyRequested = false;
};

// Destroys a GameObject (with its children and components) or a single
// Component at the end of the current frame, or `delay` seconds of game time
// later. Outside a running scene frame it happens at the end of the next one.
// Null is ignored; a Transform cannot be destroyed on its own, nor can a
// prefab's template or anything in it (error line each).
void Destroy(Object* obj, float delay = 0.0f);

// Destroys at once, running OnDisable and OnDestroy now. Never call it on a
// component or object whose own code is running further up the stack (use
// Destroy there). An object whose activation or destruction the engine is
// walking right now (a callback of its subtree called this) is destroyed at
// the end of the frame instead, with a warning line. Refusals as Destroy.
void DestroyImmediate(Object* obj);

// An active fresh copy of the prefab, built by its builder, under `parent`
// (local position and rotation zero) or at the scene's root. Awake and
// OnEnable of its components run after the builder has returned, in build
// order. Null (with an error line) when there is no current scene.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine
