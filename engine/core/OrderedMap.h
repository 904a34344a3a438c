#pragma once

#include <cstddef>
#include <initializer_list>
#include <tuple>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A map that iterates in insertion order (the game observes the order of
// some tables). Entries are kept in a vector with a hash index, so lookups
// are O(1) and erase is O(n). Keys must be hashable. Iterators and
// references are invalidated by insertion and erase, as with a vector.
// Do not change an entry's key through an iterator.
template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const value_type& e : entries) insert(e);
  }

  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }

  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }

  iterator find(const K& key) {
    auto it = _index.find(key);
    return it == _index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  const_iterator find(const K& key) const {
    auto it = _index.find(key);
    return it == _index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  bool contains(const K& key) const { return _index.count(key) != 0; }
  size_t count(const K& key) const { return _index.count(key); }

  // Throws std::out_of_range for a missing key (a programming error).
  V& at(const K& key) {
    auto it = _index.find(key);
    if (it == _index.end()) throw std::out_of_range("OrderedMap::at: missing key");
    return _entries[it->second].second;
  }
  const V& at(const K& key) const {
    auto it = _index.find(key);
    if (it == _index.end()) throw std::out_of_range("OrderedMap::at: missing key");
    return _entries[it->second].second;
  }

  // Adds a default value at the end for a new key.
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  // Adds at the end unless the key is present (then nothing changes).
  std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
  template <class... Args>
  std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
    return try_emplace(key, std::forward<Args>(args)...);
  }
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    auto it = _index.find(key);
    if (it != _index.end()) return {begin() + static_cast<std::ptrdiff_t>(it->second), false};
    _index.emplace(key, _entries.size());
    _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    return {end() - 1, true};
  }
  // Sets the value, keeping the key's place if it was present.
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    auto result = try_emplace(key);
    result.first->second = std::forward<M>(value);
    return result;
  }

  // Removes the key; the others keep their order. Returns the number removed.
  size_t erase(const K& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return 0;
    const size_t position = it->second;
    _index.erase(it);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
    for (size_t i = position; i < _entries.size(); ++i) _index[_entries[i].first] = i;
    return 1;
  }

  void clear() {
    _entries.clear();
    _index.clear();
  }

  bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

 private:
  std::vector<value_type> _entries;
  std::unordered_map<K, size_t> _index;
};

}  // namespace engine
