/*
 * Changes values held in memory and adds one to writeCount for each change; deleting a missing key
 * adds nothing, while DeleteAll counts even on an empty store.
 */
#include "engine/platform/PreferenceStore.h"

namespace engine {

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  _values.Set(key, value);
  ++writeCount;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) {
  _values.Set(key, value);
  ++writeCount;
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
  if (_values.Delete(key)) ++writeCount;
}

void MemoryPreferenceStore::DeleteAll() {
  _values.Clear();
  ++writeCount;
}

}  // namespace engine
