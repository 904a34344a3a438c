#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::detail {

template <class Signature, size_t Capacity>
class InplaceFunction;

// A callable stored inside the object itself, never on the heap: assigning
// one into a slot that is reused (a pooled tween) allocates nothing. A
// callable larger than Capacity is refused at compile time; capture a
// pointer to the state instead of the state.
// Neither copied nor moved: it lives where it was assigned.
template <class R, class... Args, size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() = default;
  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;
  ~InplaceFunction() { Reset(); }

  template <class F>
  void Assign(F&& callable) {
    using Stored = std::decay_t<F>;
    static_assert(sizeof(Stored) <= Capacity,
                  "callback captures too much to be stored without a heap allocation; capture a pointer instead");
    static_assert(alignof(Stored) <= alignof(std::max_align_t), "callback needs a stricter alignment");
    static_assert(std::is_invocable_v<Stored&, Args...>, "callback cannot be called with these arguments");
    Reset();
    ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(callable));
    _invoke = [](void* storage, Args... args) -> R {
      return (*static_cast<Stored*>(storage))(std::forward<Args>(args)...);
    };
    _destroy = [](void* storage) { static_cast<Stored*>(storage)->~Stored(); };
  }

  void Reset() {
    if (_destroy != nullptr) {
      // Cleared first: a destructor that reaches back here sees it empty.
      auto destroy = _destroy;
      _destroy = nullptr;
      _invoke = nullptr;
      destroy(_storage);
    }
  }

  explicit operator bool() const { return _invoke != nullptr; }
  R operator()(Args... args) { return _invoke(_storage, std::forward<Args>(args)...); }

 private:
  alignas(std::max_align_t) unsigned char _storage[Capacity];
  R (*_invoke)(void*, Args...) = nullptr;
  void (*_destroy)(void*) = nullptr;
};

}  // namespace engine::detail
