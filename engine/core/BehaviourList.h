#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

namespace detail {

// The lists a behaviour can be in (its index in each is kept by slot).
enum BehaviourListSlot : int { kFixedUpdateList = 0, kUpdateList, kLateUpdateList, kStartQueue, kBehaviourListSlots };

// The behaviours of one frame phase, in the order they joined. Each knows
// its index here (slot `slot` of Behaviour::_listIndex), so removal is one
// store: it leaves a hole that walks skip, and holes are dropped in one pass
// once they are a quarter of the list (never during a walk). Nothing is
// allocated once the list has grown to its size.
//
// Beside each behaviour the list keeps whether its phase callback runs now
// (started and live, see SetRunnable), so a phase walk reads that flag here
// and touches only the behaviours it calls: pooled, inactive objects cost
// it nothing.
class BehaviourList {
 public:
  explicit BehaviourList(int slot) : _slot(slot) {}
  BehaviourList(const BehaviourList&) = delete;
  BehaviourList& operator=(const BehaviourList&) = delete;

  void Add(Behaviour* behaviour);
  void Remove(Behaviour* behaviour);
  // Behaviours in the list (holes not counted).
  size_t size() const { return _items.size() - _holes; }
  bool empty() const { return size() == 0; }

  // Visits the behaviours in the list when the walk begins, in order; one
  // removed meanwhile is skipped, one added meanwhile waits for the next walk.
  template <class Visit>
  void ForEach(Visit&& visit) {
    const WalkScope walk(*this);
    const size_t count = _items.size();
    for (size_t i = 0; i < count; ++i) {
      if (Behaviour* b = _items[i]) visit(b);
    }
  }

  // Visits, like ForEach, the behaviours whose flag is set when the walk
  // reaches them, with their index (see at).
  template <class Visit>
  void ForEachRunnable(Visit&& visit) {
    const WalkScope walk(*this);
    const size_t count = _items.size();
    for (size_t i = 0; i < count; ++i) {
      if (_runnable[i]) visit(_items[i], i);
    }
  }
  // The behaviour at that index now, null once it has left the list: during
  // a walk an index stays the behaviour's own until it is removed.
  Behaviour* at(size_t index) const { return index < _items.size() ? _items[index] : nullptr; }
  // Sets the flag ForEachRunnable reads; a behaviour not in the list is ignored.
  void SetRunnable(const Behaviour* behaviour, bool runnable);

  // Drops the holes if they are worth a pass (always: if any).
  void Compact(bool always = false);
  // Back into the order the behaviours were registered in (Behaviour::_order).
  void SortByRegistration();

 private:
  struct WalkScope {
    explicit WalkScope(BehaviourList& list) : _list(list) { ++_list._walking; }
    ~WalkScope() { --_list._walking; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    BehaviourList& _list;
  };
  void Renumber();

  std::vector<Behaviour*> _items;  // null = hole
  std::vector<uint8_t> _runnable;  // by index as _items; 0 for a hole
  size_t _holes = 0;
  int _walking = 0;
  int _slot;
};

}  // namespace detail
}  // namespace engine
