#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// The values of a store, shared by the file and memory implementations.
class PreferenceValues {
 public:
  using Value = std::variant<int, std::string>;

  bool HasKey(const std::string& key) const { return _values.contains(key); }
  std::string GetString(const std::string& key, const std::string& fallback) const;
  int GetInt(const std::string& key, int fallback) const;
  void Set(const std::string& key, Value value) { _values[key] = std::move(value); }
  // True when the key was there.
  bool Delete(const std::string& key) { return _values.erase(key) > 0; }
  void Clear() { _values.clear(); }
  const std::map<std::string, Value>& all() const { return _values; }

 private:
  std::map<std::string, Value> _values;
};

}  // namespace engine
