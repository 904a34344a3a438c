#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/PreferenceValues.h"

namespace engine {

// The device's key-value store for small settings: strings and integers side
// by side, one type per key. Reading a key with the other type gives the
// fallback. Setting a key replaces its value and its type.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Writes the current values out again (every change already does so; this
  // retries after a failed write).
  virtual void Save() = 0;
};

// The shared part of the stores below: the values live in memory, and every
// change (and Save) hands them to Persist. A key or text past the bounds of
// PreferenceValues is refused with an error line and nothing changes.
class InMemoryPreferenceStore : public PreferenceStore {
 public:
  bool HasKey(const std::string& key) const override { return _values.HasKey(key); }
  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    return _values.GetString(key, fallback);
  }
  int GetInt(const std::string& key, int fallback = 0) const override { return _values.GetInt(key, fallback); }
  void SetString(const std::string& key, const std::string& value) override;
  void SetInt(const std::string& key, int value) override;
  // Deleting a key that is not there persists nothing.
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override { Persist(); }

  const PreferenceValues& values() const { return _values; }

 protected:
  virtual void Persist() = 0;
  PreferenceValues _values;

 private:
  void Set(const std::string& key, PreferenceValues::Value value);
};

// Preferences kept in one text file (JSON, each value with its type, under
// "format" "orvik-preferences" and "version" 1). Loads at construction; each
// change rewrites the whole file atomically. A missing file is an empty store.
// A damaged or unreadable one (not strict JSON, another format or version)
// also gives an empty store, and one with malformed entries (a wrong type, a
// key or text past the bounds of PreferenceValues) keeps its good entries; in
// both cases one warning line names the file and the fault, and the file is
// kept aside as "<name>.corrupt-N" before anything is written.
class FilePreferenceStore : public InMemoryPreferenceStore {
 public:
  explicit FilePreferenceStore(std::filesystem::path file);

  const std::filesystem::path& file() const { return _file; }
  // Files larger than this are treated as damaged.
  static constexpr std::size_t maxFileBytes = 1024 * 1024;

 protected:
  void Persist() override;

 private:
  void Load();

  std::filesystem::path _file;
  bool _lastWriteFailed = false;
};

// Preferences in memory, for tests and the headless simulator. Counts the
// writes a file store would make (each change and each Save).
class MemoryPreferenceStore : public InMemoryPreferenceStore {
 public:
  int writeCount = 0;

 protected:
  void Persist() override { ++writeCount; }
};

}  // namespace engine
