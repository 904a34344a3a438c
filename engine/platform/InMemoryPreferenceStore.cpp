#include "engine/platform/PreferenceStore.h"

namespace engine {

void InMemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  _values.Set(key, value);
  Persist();
}

void InMemoryPreferenceStore::SetInt(const std::string& key, int value) {
  _values.Set(key, value);
  Persist();
}

void InMemoryPreferenceStore::DeleteKey(const std::string& key) {
  if (_values.Delete(key)) Persist();
}

void InMemoryPreferenceStore::DeleteAll() {
  _values.Clear();
  Persist();
}

}  // namespace engine
