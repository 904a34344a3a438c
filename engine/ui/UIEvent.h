#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {

class UIListenerList {
 public:
  virtual ~UIListenerList() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
  virtual bool IsConnected(std::uint64_t id) const = 0;
};

}  // namespace detail

// A listener's hold on a UIEvent: disconnects when it is destroyed, so a
// component that keeps it as a member stops listening when it goes.
// Move-only; an empty one (default-made, moved from, or whose event is gone)
// is not connected.
class [[nodiscard]] UIConnection {
 public:
  UIConnection() = default;
  UIConnection(UIConnection&& other) noexcept : _list(std::move(other._list)), _id(std::exchange(other._id, 0)) {}
  UIConnection& operator=(UIConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      _list = std::move(other._list);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  UIConnection(const UIConnection&) = delete;
  UIConnection& operator=(const UIConnection&) = delete;
  ~UIConnection() { Disconnect(); }

  // Not called again, not even by an Invoke that is running.
  void Disconnect() {
    if (std::shared_ptr<detail::UIListenerList> list = _list.lock()) list->Disconnect(_id);
    _list.reset();
    _id = 0;
  }
  bool connected() const {
    const std::shared_ptr<detail::UIListenerList> list = _list.lock();
    return list != nullptr && list->IsConnected(_id);
  }

 private:
  template <class... Args>
  friend class UIEvent;
  UIConnection(std::weak_ptr<detail::UIListenerList> list, std::uint64_t id) : _list(std::move(list)), _id(id) {}

  std::weak_ptr<detail::UIListenerList> _list;
  std::uint64_t _id = 0;
};

// A UI callback list (a button's click, a joystick's press). Invoke calls
// every listener in the order they were added, before it returns. Listeners
// may add or remove listeners, or destroy the event's owner, while it runs:
// one added is first called by the next Invoke, one removed is not called
// after that moment. Invoking allocates nothing.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UIEvent() : _list(std::make_shared<List>()) {}
  UIEvent(const UIEvent&) = delete;
  UIEvent& operator=(const UIEvent&) = delete;

  // Listens until the connection ends. An empty listener gives an empty
  // connection.
  UIConnection Connect(Listener listener) {
    if (!listener) return {};
    return UIConnection(_list, _list->Add(std::move(listener), nullptr, false));
  }
  // Listens for as long as `owner` lives, with no connection to keep: the
  // wiring a scene builder makes between a button and the component that
  // handles it. Once the owner is destroyed the listener is dropped.
  void AddListener(Object* owner, Listener listener) {
    if (!listener || owner == nullptr) return;
    (void)_list->Add(std::move(listener), owner, true);
  }
  void RemoveAllListeners() { _list->Clear(); }

  void Invoke(Args... args) {
    // Held, so a listener that destroys this event's owner ends the run safely.
    const std::shared_ptr<List> list = _list;
    list->Invoke(args...);
  }

  size_t listenerCount() const { return _list->liveCount(); }

 private:
  class List final : public detail::UIListenerList {
   public:
    std::uint64_t Add(Listener listener, Object* owner, bool owned) {
      const std::uint64_t id = ++_lastId;
      _entries.push_back(Entry{id, std::move(listener), Ref<Object>(owner), owned, true});
      return id;
    }

    void Invoke(Args... args) {
      const size_t end = _entries.size();
      ++_depth;
      for (size_t i = 0; i < end; ++i) {
        Entry& entry = _entries[i];
        if (!entry.live) continue;
        if (entry.owned && !entry.owner) {
          entry.live = false;
          continue;
        }
        entry.call(args...);
      }
      --_depth;
      Compact();
    }

    void Clear() {
      for (Entry& entry : _entries) entry.live = false;
      Compact();
    }

    void Disconnect(std::uint64_t id) override {
      const size_t index = IndexOf(id);
      if (index == _entries.size() || !_entries[index].live) return;
      _entries[index].live = false;
      Compact();
    }

    bool IsConnected(std::uint64_t id) const override {
      const size_t index = IndexOf(id);
      return index < _entries.size() && _entries[index].live;
    }

    size_t liveCount() const {
      return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) {
        return entry.live && (!entry.owned || entry.owner);
      }));
    }

   private:
    struct Entry {
      std::uint64_t id;
      Listener call;
      Ref<Object> owner;
      bool owned;
      bool live;
    };

    // Ids only grow and erasing keeps the order: the list is sorted by id.
    size_t IndexOf(std::uint64_t id) const {
      const auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                                       [](const Entry& entry, std::uint64_t wanted) { return entry.id < wanted; });
      return it != _entries.end() && it->id == id ? static_cast<size_t>(it - _entries.begin()) : _entries.size();
    }

    // Erases removed listeners once no Invoke runs. Their captures are
    // released first, while the list counts as busy, so a destructor that
    // touches this event only marks or appends.
    void Compact() {
      if (_depth > 0) return;
      ++_depth;
      for (size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i].live && _entries[i].call) {
          Listener dropped = std::move(_entries[i].call);
          _entries[i].call = nullptr;
        }
      }
      --_depth;
      std::erase_if(_entries, [](const Entry& entry) { return !entry.live; });
    }

    std::deque<Entry> _entries;
    std::uint64_t _lastId = 0;
    int _depth = 0;
  };

  std::shared_ptr<List> _list;
};

}  // namespace engine
