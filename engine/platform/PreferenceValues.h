#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// The values of a store, shared by the file and memory implementations.
class PreferenceValues {
 public:
  using Value = std::variant<int, std::string>;

  // Preferences are small settings (switches, versions, identities): a key
  // or a text longer than these is not one, whether read from a file or set.
  static constexpr std::size_t maxKeyBytes = 64;
  static constexpr std::size_t maxTextBytes = 256;

  // Why the entry cannot be stored ("the key is 70 bytes long, above 64"), or
  // empty when it can.
  static std::string Fault(const std::string& key, const Value& value);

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
