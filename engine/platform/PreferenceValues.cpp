/*
 * Looks up typed settings and checks new ones against the size bounds. A missing key and a key of
 * the other type both give the caller's fallback.
 */
#include "engine/platform/PreferenceValues.h"

namespace engine {

std::string PreferenceValues::Fault(const std::string& key, const Value& value) {
  // Sizes count bytes, not characters, and the bound itself is allowed: a key of 64 bytes passes,
  // one of 65 is refused.
  if (key.size() > maxKeyBytes) {
    return "the key is " + std::to_string(key.size()) + " bytes long, above " + std::to_string(maxKeyBytes);
  }
  const auto* text = std::get_if<std::string>(&value);
  if (text != nullptr && text->size() > maxTextBytes) {
    return "the text is " + std::to_string(text->size()) + " bytes long, above " + std::to_string(maxTextBytes);
  }
  return {};
}

std::string PreferenceValues::GetString(const std::string& key, const std::string& fallback) const {
  auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  // get_if gives null when the key holds an integer; no conversion is tried.
  const auto* text = std::get_if<std::string>(&found->second);
  return text != nullptr ? *text : fallback;
}

int PreferenceValues::GetInt(const std::string& key, int fallback) const {
  auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  const auto* number = std::get_if<int>(&found->second);
  return number != nullptr ? *number : fallback;
}

}  // namespace engine
