/*
 * Removal only nulls an entry, so indices hold still while a walk runs; compaction and sorting do
 * nothing until it ends. Whatever moves entries then renumbers them, because Remove and
 * SetRunnable find a behaviour through its stored index. Runnable flags are recomputed from the
 * behaviours, not moved along.
 */
#include "engine/core/BehaviourList.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine::detail {

void BehaviourList::Add(Behaviour* behaviour) {
  behaviour->_listIndex[_slot] = static_cast<uint32_t>(_items.size());
  _items.push_back(behaviour);
  _runnable.push_back(behaviour->_started && behaviour->_live ? 1 : 0);
}

void BehaviourList::Remove(Behaviour* behaviour) {
  const size_t index = behaviour->_listIndex[_slot];
  // A stored index may be stale or still 0, so the entry must match; a second Remove therefore
  // counts no second hole.
  if (index < _items.size() && _items[index] == behaviour) {
    _items[index] = nullptr;
    _runnable[index] = 0;
    ++_holes;
  }
}

void BehaviourList::SetRunnable(const Behaviour* behaviour, bool runnable) {
  const size_t index = behaviour->_listIndex[_slot];
  if (index < _items.size() && _items[index] == behaviour) _runnable[index] = runnable ? 1 : 0;
}

void BehaviourList::Compact(bool always) {
  if (_holes == 0 || _walking > 0) return;
  // With 12 entries, 2 holes wait (8 < 12) and 3 are dropped.
  if (!always && _holes * 4 < _items.size()) return;
  std::erase(_items, nullptr);
  _holes = 0;
  Renumber();
}

void BehaviourList::SortByRegistration() {
  if (_walking > 0) return;
  // The comparison dereferences every entry, so no hole may remain.
  Compact(true);
  auto earlier = [](const Behaviour* a, const Behaviour* b) { return a->_order < b->_order; };
  if (std::is_sorted(_items.begin(), _items.end(), earlier)) return;
  std::sort(_items.begin(), _items.end(), earlier);
  Renumber();
}

void BehaviourList::Renumber() {
  // The flags follow the behaviours to their new places.
  _runnable.resize(_items.size());
  for (size_t i = 0; i < _items.size(); ++i) {
    Behaviour* b = _items[i];
    b->_listIndex[_slot] = static_cast<uint32_t>(i);
    _runnable[i] = b->_started && b->_live ? 1 : 0;
  }
}

}  // namespace engine::detail
