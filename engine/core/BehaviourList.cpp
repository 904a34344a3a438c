#include "engine/core/BehaviourList.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine::detail {

void BehaviourList::Add(Behaviour* behaviour) {
  behaviour->_listIndex[_slot] = static_cast<uint32_t>(_items.size());
  _items.push_back(behaviour);
}

void BehaviourList::Remove(Behaviour* behaviour) {
  const size_t index = behaviour->_listIndex[_slot];
  if (index < _items.size() && _items[index] == behaviour) {
    _items[index] = nullptr;
    ++_holes;
  }
}

void BehaviourList::Compact(bool always) {
  if (_holes == 0 || _walking > 0) return;
  if (!always && _holes * 4 < _items.size()) return;
  std::erase(_items, nullptr);
  _holes = 0;
  Renumber();
}

void BehaviourList::SortByRegistration() {
  if (_walking > 0) return;
  Compact(true);
  auto earlier = [](const Behaviour* a, const Behaviour* b) { return a->_order < b->_order; };
  if (std::is_sorted(_items.begin(), _items.end(), earlier)) return;
  std::sort(_items.begin(), _items.end(), earlier);
  Renumber();
}

void BehaviourList::Renumber() {
  for (size_t i = 0; i < _items.size(); ++i) _items[i]->_listIndex[_slot] = static_cast<uint32_t>(i);
}

}  // namespace engine::detail
