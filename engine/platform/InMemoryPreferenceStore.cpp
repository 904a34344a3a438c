/*
 * Checks each new value against the bounds of PreferenceValues, stores it in memory and then calls
 * the subclass's Persist.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"

namespace engine {

void InMemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void InMemoryPreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }

void InMemoryPreferenceStore::Set(const std::string& key, PreferenceValues::Value value) {
  // An empty fault means the entry may be stored; a refused one leaves the key's earlier value in
  // place.
  const std::string fault = PreferenceValues::Fault(key, value);
  if (!fault.empty()) {
    Log::Error("Preferences: \"" + Log::Escape(key) + "\" is not stored (" + fault + ")");
    return;
  }
  _values.Set(key, std::move(value));
  Persist();
}

void InMemoryPreferenceStore::DeleteKey(const std::string& key) {
  if (_values.Delete(key)) Persist();
}

// Persists even when the store was already empty.
void InMemoryPreferenceStore::DeleteAll() {
  _values.Clear();
  Persist();
}

}  // namespace engine
