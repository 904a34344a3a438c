#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace Orvik {

namespace detail {

// What a connection needs of its channel, whatever the channel's value type.
class ListenerList {
 public:
  virtual ~ListenerList() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
  virtual bool IsConnected(std::uint64_t id) const = 0;
};

}  // namespace detail

// A listener's subscription to an EventChannel. Disconnects when it is
// destroyed, so a component that keeps its connection as a member stops
// listening when it goes, whether by a scene reload, a Destroy or a pool.
// Move-only; an empty connection (default-made, moved from, or whose channel
// was cleared or destroyed) is not connected and disconnecting it does nothing.
class [[nodiscard]] EventConnection {
 public:
  EventConnection() = default;
  EventConnection(EventConnection&& other) noexcept
      : _list(std::move(other._list)), _id(std::exchange(other._id, 0)) {}
  EventConnection& operator=(EventConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      _list = std::move(other._list);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;
  ~EventConnection() { Disconnect(); }

  // Its listener is not called again, not even by a send that is running.
  void Disconnect() {
    if (std::shared_ptr<detail::ListenerList> list = _list.lock()) list->Disconnect(_id);
    _list.reset();
    _id = 0;
  }

  bool connected() const {
    const std::shared_ptr<detail::ListenerList> list = _list.lock();
    return list != nullptr && list->IsConnected(_id);
  }

 private:
  template <class Value>
  friend class EventChannel;
  EventConnection(std::weak_ptr<detail::ListenerList> list, std::uint64_t id) : _list(std::move(list)), _id(id) {}

  std::weak_ptr<detail::ListenerList> _list;
  std::uint64_t _id = 0;
};

// A multicast event carrying one value. Invoke calls every connected listener
// at once, in the order they connected, before it returns.
//
// A listener may connect or disconnect listeners (itself included), send
// nested events on this channel or clear it while it is being called:
// - a listener connected during a send is first called by the next send;
// - a listener disconnected (or cleared) is not called after that moment,
//   not even by a send that is still running.
// Listeners live in a deque, so connecting never moves the others, and a
// removed listener's storage is released once no send is running (never under
// a listener that is running). A send only reads the list: it allocates
// nothing.
template <class Value>
class EventChannel {
 public:
  using Listener = std::function<void(Value)>;

  EventChannel() : _list(std::make_shared<List>()) {}
  EventChannel(const EventChannel&) = delete;
  EventChannel& operator=(const EventChannel&) = delete;

  // Connects `listener` until the returned connection ends. An empty listener
  // gives an empty connection.
  EventConnection Connect(Listener listener) {
    if (!listener) return {};
    const std::uint64_t id = _list->Add(std::move(listener));
    return EventConnection(_list, id);
  }

  void Invoke(Value value) { _list->Invoke(value); }

  // Drops every listener; their connections end.
  void Clear() { _list->Clear(); }

  size_t listenerCount() const { return _list->liveCount(); }

 private:
  class List final : public detail::ListenerList {
   public:
    std::uint64_t Add(Listener listener) {
      const std::uint64_t id = ++_lastId;
      _entries.push_back(Entry{id, std::move(listener), true});
      ++_live;
      return id;
    }

    void Invoke(Value value) {
      // Entries appended during the send lie past `end`; erasing waits for
      // the outermost send, so indices stay valid.
      const size_t end = _entries.size();
      ++_depth;
      for (size_t i = 0; i < end; ++i) {
        if (_entries[i].live) _entries[i].call(value);
      }
      --_depth;
      Compact();
    }

    void Clear() {
      for (Entry& entry : _entries) entry.live = false;
      _live = 0;
      Compact();
    }

    void Disconnect(std::uint64_t id) override {
      Entry* entry = Find(id);
      if (entry == nullptr || !entry->live) return;
      entry->live = false;
      --_live;
      Compact();
    }

    bool IsConnected(std::uint64_t id) const override {
      const size_t index = IndexOf(id);
      return index < _entries.size() && _entries[index].live;
    }

    size_t liveCount() const { return _live; }

   private:
    struct Entry {
      std::uint64_t id;
      Listener call;
      bool live;
    };

    // Ids only grow and erasing keeps the order, so the list is sorted by id.
    // The entry's index, or the list's size when there is none.
    size_t IndexOf(std::uint64_t id) const {
      auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                                 [](const Entry& entry, std::uint64_t wanted) { return entry.id < wanted; });
      return it != _entries.end() && it->id == id ? static_cast<size_t>(it - _entries.begin()) : _entries.size();
    }

    Entry* Find(std::uint64_t id) {
      const size_t index = IndexOf(id);
      return index < _entries.size() ? &_entries[index] : nullptr;
    }

    // Releases the removed listeners once no send is running. Releasing one
    // runs its captures' destructors, which may connect or disconnect others:
    // that happens while the list counts as busy, so it only appends entries
    // or marks them removed; the erase itself runs no listener code.
    void Compact() {
      if (_depth > 0 || _live == _entries.size()) return;
      ++_depth;
      for (bool released = true; released;) {
        released = false;
        for (size_t i = 0; i < _entries.size(); ++i) {
          if (_entries[i].live || !_entries[i].call) continue;
          Listener dropped = std::move(_entries[i].call);
          _entries[i].call = nullptr;
          released = true;
        }
      }
      --_depth;
      std::erase_if(_entries, [](const Entry& entry) { return !entry.live; });
    }

    std::deque<Entry> _entries;
    std::uint64_t _lastId = 0;
    size_t _live = 0;
    int _depth = 0;  // sends running on this channel
  };

  std::shared_ptr<List> _list;
};

}  // namespace Orvik
