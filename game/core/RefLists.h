#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace Orvik {

// Helpers for the pools and play lists, which hold engine::Ref handles so an
// entry whose object was destroyed reads as null instead of dangling.

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Removes the item's first entry; false when it was not listed.
template <class T>
bool Remove(std::vector<engine::Ref<T>>& list, const T* item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

// Takes the first live entry off the front of a pool (dead ones are dropped);
// null when none is left.
template <class T>
T* TakeFirst(std::vector<engine::Ref<T>>& pool) {
  while (!pool.empty()) {
    T* item = pool.front().get();
    pool.erase(pool.begin());
    if (item != nullptr) return item;
  }
  return nullptr;
}

}  // namespace Orvik
