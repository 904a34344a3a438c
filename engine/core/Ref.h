#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

// A handle to an Object that reads null once the object is destroyed (after
// the frame in which Destroy was called ends). Copying is cheap; pools and
// lists hold these instead of raw pointers.
// Two Refs are equal when they were made from the same object, even after it
// died; a Ref compares with a raw pointer through get().
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : _object(object) {  // NOLINT: implicit on purpose
    if (_object != nullptr) {
      _token = static_cast<const Object*>(_object)->_token;
      _token->Acquire();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _object(other._object), _token(other._token) {
    if (_token != nullptr) _token->Acquire();
  }
  Ref(const Ref& other) : _object(other._object), _token(other._token) {
    if (_token != nullptr) _token->Acquire();
  }
  Ref(Ref&& other) noexcept : _object(other._object), _token(other._token) {
    other._object = nullptr;
    other._token = nullptr;
  }
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      Ref copy(other);
      Swap(copy);
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Reset();
      Swap(other);
    }
    return *this;
  }
  ~Ref() { Reset(); }

  // The object, or null once it has been destroyed.
  T* get() const { return (_token != nullptr && _token->alive) ? _object : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  void Reset() {
    if (_token != nullptr) _token->Release();
    _token = nullptr;
    _object = nullptr;
  }

  bool operator==(const Ref& other) const { return _token == other._token; }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  // The pointer it was made from, even if dead: for identity only.
  T* raw() const { return _object; }

 private:
  template <class U>
  friend class Ref;

  void Swap(Ref& other) noexcept {
    std::swap(_object, other._object);
    std::swap(_token, other._token);
  }

  T* _object = nullptr;
  detail::ObjectToken* _token = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& ref) const noexcept { return std::hash<const void*>()(ref.raw()); }
};
