#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {

// What a connection needs of its signal, whatever the signal's arguments.
class SignalSlots {
 public:
  virtual ~SignalSlots() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
  virtual bool IsConnected(std::uint64_t id) const = 0;
};

}  // namespace detail

// A listener's subscription to a Signal. Disconnects when it is destroyed,
// so a component that keeps its connection as a member stops listening when
// it goes, whether by a scene reload, a Destroy or a pool. Move-only; an
// empty connection (default-made, moved from, or whose signal was cleared or
// destroyed) is not connected and disconnecting it does nothing.
class [[nodiscard]] Connection {
 public:
  Connection() = default;
  Connection(Connection&& other) noexcept : _slots(std::move(other._slots)), _id(std::exchange(other._id, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      _slots = std::move(other._slots);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  // Its listener is not called again, not even by a send that is running.
  void Disconnect() {
    if (std::shared_ptr<detail::SignalSlots> slots = _slots.lock()) slots->Disconnect(_id);
    _slots.reset();
    _id = 0;
  }

  bool connected() const {
    const std::shared_ptr<detail::SignalSlots> slots = _slots.lock();
    return slots != nullptr && slots->IsConnected(_id);
  }

 private:
  template <class... Args>
  friend class Signal;
  Connection(std::weak_ptr<detail::SignalSlots> slots, std::uint64_t id) : _slots(std::move(slots)), _id(id) {}

  std::weak_ptr<detail::SignalSlots> _slots;
  std::uint64_t _id = 0;
};

// A multicast callback list: the game's event channels, a button's click, a
// joystick's press, the input tap. Invoke calls every connected listener at
// once, in the order they connected, before it returns.
//
// A listener may connect or disconnect listeners (itself included), send
// nested on this signal, clear it or destroy the signal's owner while it is
// being called:
// - a listener connected during a send is first called by the next send;
// - a listener disconnected (or cleared) is not called after that moment,
//   not even by a send that is still running.
// A listener that throws is logged with the signal's name ("<name> listener
// of <owner> stopped by an exception: <what>") and the send goes on with the
// next one; nothing escapes Invoke.
//
// Listeners live in a deque, so connecting never moves the others. A removed
// listener's captures are released once no send is running (never under a
// listener that is running), however the sends ended. A send only reads the
// list: it allocates nothing.
template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // `name` says which signal a log line is about; `owner`, when given, is
  // the object it belongs to (a button for its onClick), named in the line
  // while it lives.
  explicit Signal(std::string name, const Object* owner = nullptr)
      : _slots(std::make_shared<Slots>(std::move(name), owner)) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  // Connects `listener` until the returned connection ends. An empty
  // listener gives an empty connection.
  Connection Connect(Listener listener) {
    if (!listener) return {};
    return Connection(_slots, _slots->Add(std::move(listener), nullptr, false));
  }
  // Listens for as long as `owner` lives, with no connection to keep: the
  // wiring a scene builder makes between a button and the component that
  // handles it. Once the owner is destroyed the listener is dropped.
  void AddListener(const Object* owner, Listener listener) {
    if (!listener || owner == nullptr) return;
    (void)_slots->Add(std::move(listener), owner, true);
  }

  void Invoke(Args... args) {
    // Held, so a listener that destroys this signal's owner ends the run safely.
    const std::shared_ptr<Slots> slots = _slots;
    slots->Invoke(args...);
  }

  // Drops every listener; their connections end.
  void Clear() { _slots->Clear(); }
  void RemoveAllListeners() { Clear(); }

  size_t listenerCount() const { return _slots->liveCount(); }
  // Listeners removed but not yet released (kept only while a send runs).
  size_t releasePendingCount() const { return _slots->entryCount() - _slots->liveCount(); }
  const std::string& name() const { return _slots->name(); }

 private:
  class Slots final : public detail::SignalSlots {
   public:
    Slots(std::string name, const Object* owner) : _name(std::move(name) + " listener"), _owner(owner) {}

    std::uint64_t Add(Listener listener, const Object* owner, bool owned) {
      const std::uint64_t id = ++_lastId;
      _entries.push_back(Entry{id, std::move(listener), Ref<const Object>(owner), owned, true});
      return id;
    }

    void Invoke(Args... args) {
      // Entries appended during the send lie past `end`; erasing waits for
      // the outermost send, so indices stay valid.
      const size_t end = _entries.size();
      const SendScope scope(*this);
      for (size_t i = 0; i < end; ++i) {
        Entry& entry = _entries[i];
        if (!entry.live) continue;
        if (entry.owned && !entry.owner) {
          entry.live = false;
          continue;
        }
        try {
          entry.call(args...);
        } catch (...) {
          detail::ReportCallbackException(_name, _owner.get());
        }
      }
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
    size_t entryCount() const { return _entries.size(); }
    const std::string& name() const { return _name; }

   private:
    struct Entry {
      std::uint64_t id;
      Listener call;
      Ref<const Object> owner;
      bool owned;
      bool live;
    };

    // Counts a running send and releases what it removed when the outermost
    // one ends, by return or by exception.
    class SendScope {
     public:
      explicit SendScope(Slots& slots) : _slots(slots) { ++_slots._depth; }
      ~SendScope() {
        --_slots._depth;
        _slots.Compact();
      }
      SendScope(const SendScope&) = delete;
      SendScope& operator=(const SendScope&) = delete;

     private:
      Slots& _slots;
    };

    // Ids only grow and erasing keeps the order, so the list is sorted by id.
    // The entry's index, or the list's size when there is none.
    size_t IndexOf(std::uint64_t id) const {
      const auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                                       [](const Entry& entry, std::uint64_t wanted) { return entry.id < wanted; });
      return it != _entries.end() && it->id == id ? static_cast<size_t>(it - _entries.begin()) : _entries.size();
    }

    // Releases the removed listeners once no send is running. Releasing one
    // runs its captures' destructors, which may connect or disconnect others:
    // that happens while the list counts as busy, so it only appends entries
    // or marks them removed; the erase itself runs no listener code.
    void Compact() noexcept {
      if (_depth > 0) return;
      ++_depth;
      for (bool released = true; released;) {
        released = false;
        for (Entry& entry : _entries) {
          if (entry.live || !entry.call) continue;
          Listener dropped = std::move(entry.call);
          entry.call = nullptr;
          released = true;
        }
      }
      --_depth;
      std::erase_if(_entries, [](const Entry& entry) { return !entry.live; });
    }

    std::string _name;
    Ref<const Object> _owner;
    std::deque<Entry> _entries;
    std::uint64_t _lastId = 0;
    int _depth = 0;  // sends running on this signal
  };

  std::shared_ptr<Slots> _slots;
};

}  // namespace engine
