#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace Orvik {

// A multicast event carrying one value. Invoke calls every listener at once,
// in the order they were added, before it returns.
//
// Listeners live in a deque, so adding one never moves the others: a listener
// may add listeners, send nested events on this channel or clear it while it
// is being called. A send only reads the listeners; it allocates nothing.
// - A listener added during a send is first called by the next send.
// - After Clear() no earlier listener is called again, not even by a send that
//   is still running; their storage is released once no send is running.
template <class Value>
class EventChannel {
 public:
  using Listener = std::function<void(Value)>;

  // An empty listener is ignored.
  void AddListener(Listener listener) {
    if (listener) _listeners.push_back(std::move(listener));
  }

  void Invoke(Value value) {
    const size_t end = _listeners.size();
    ++_depth;
    for (size_t i = _first; i < end && i >= _first; ++i) _listeners[i](value);
    --_depth;
    Compact();
  }

  // Drops every listener.
  void Clear() {
    _first = _listeners.size();
    Compact();
  }

  size_t listenerCount() const { return _listeners.size() - _first; }

 private:
  void Compact() {
    if (_depth > 0 || _first == 0) return;
    _listeners.erase(_listeners.begin(), _listeners.begin() + static_cast<std::ptrdiff_t>(_first));
    _first = 0;
  }

  std::deque<Listener> _listeners;
  size_t _first = 0;  // listeners before this index were dropped by Clear
  int _depth = 0;     // sends running on this channel
};

}  // namespace Orvik
