#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace detail {

int NextComponentTypeId();

// A small number per component class, given on first use; AddComponent<T>
// stamps it on the component, so a component knows its exact class.
template <class T>
int ComponentTypeId() {
  static const int id = NextComponentTypeId();
  return id;
}

// What GetComponent<T> knows about each exact class: whether a component of
// that class is a T. Learned with one dynamic_cast the first time a class is
// met, then read from the table; every later lookup is a compare and a load.
template <class T>
class ComponentQuery {
 public:
  static ComponentQuery& Get() {
    static ComponentQuery query;
    return query;
  }

  // `component` as a T, or null; `typeId` is its exact class's id (-1: unknown).
  T* As(Component* component, int typeId) {
    if constexpr (std::is_same_v<T, Component>) return component;
    if constexpr (kStaticCast) {
      if (typeId == _exactId) return static_cast<T*>(component);
    }
    const auto index = static_cast<size_t>(typeId);
    if (typeId >= 0 && index < _verdicts.size() && _verdicts[index] != kUnknown) {
      return _verdicts[index] == kIsA ? Cast(component) : nullptr;
    }
    T* found = dynamic_cast<T*>(component);
    if (typeId >= 0) {
      if (index >= _verdicts.size()) _verdicts.resize(index + 1, kUnknown);
      _verdicts[index] = found != nullptr ? kIsA : kIsNot;
    }
    return found;
  }

 private:
  // A T that derives from Component without a virtual base is reached with
  // a static_cast; an interface a component also implements needs the cast.
  static constexpr bool kStaticCast = requires(Component* c) { static_cast<T*>(c); };
  enum : uint8_t { kUnknown = 0, kIsA = 1, kIsNot = 2 };

  ComponentQuery() : _exactId(ComponentTypeId<T>()) {}

  static T* Cast(Component* component) {
    if constexpr (kStaticCast) {
      return static_cast<T*>(component);
    } else {
      return dynamic_cast<T*>(component);
    }
  }

  int _exactId;
  std::vector<uint8_t> _verdicts;  // by exact class id
};

}  // namespace detail
}  // namespace engine
