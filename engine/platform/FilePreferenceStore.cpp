/*
 * Keeps preference values in memory and mirrors them to one JSON file. Construction loads the file
 * once: the document's frame is checked first, then each entry is judged alone, so a bad entry
 * does not cost the good ones. Saving goes the other way, turning the whole value set into a new
 * document that replaces the file atomically. Trouble with the file ends in the log, and the store
 * carries on with the values it holds.
 */
#include <climits>
#include <filesystem>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/serialization/StrictJson.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr const char* typeInt = "int";
constexpr const char* typeString = "string";

// Persist writes this name and version and FrameFault demands both, so changing either makes Load
// treat existing files as damaged and move them aside.
constexpr const char* formatName = "orvik-preferences";
constexpr int formatVersion = 1;

// Reads one stored entry ({"type": ..., "value": ...}); false when it is not
// a well-formed entry.
bool ReadEntry(const Json& entry, PreferenceValues::Value* out) {
  if (!entry.is_object()) return false;
  auto type = entry.find("type");
  auto value = entry.find("value");
  if (type == entry.end() || value == entry.end() || !type->is_string()) return false;
  // get_ref throws when the type does not match, so the is_string test has to come first.
  const auto& typeName = type->get_ref<const std::string&>();
  if (typeName == typeInt) {
    // The JSON library parses non-negative integers as unsigned and negative ones as signed, so
    // each kind is range-checked in its own 64-bit type before narrowing: 2147483648 is refused
    // here rather than wrapping to a negative int. A value such as 3.0 is a float, meets neither
    // test and is refused too.
    if (value->is_number_unsigned()) {
      auto number = value->get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(INT_MAX)) return false;
      *out = static_cast<int>(number);
      return true;
    }
    if (value->is_number_integer()) {
      auto number = value->get<std::int64_t>();
      if (number < INT_MIN || number > INT_MAX) return false;
      *out = static_cast<int>(number);
      return true;
    }
    return false;
  }
  if (typeName == typeString && value->is_string()) {
    *out = value->get<std::string>();
    return true;
  }
  return false;
}

// Why the file's frame is not this store's ("format" and "version"), or empty.
std::string FrameFault(const Json& root) {
  if (!root.is_object()) return "top level is not an object";
  auto format = root.find("format");
  if (format == root.end()) return "no \"format\"";
  if (!format->is_string() || format->get_ref<const std::string&>() != formatName) {
    return "\"format\" is not \"" + std::string(formatName) + "\"";
  }
  auto version = root.find("version");
  if (version == root.end()) return "no \"version\"";
  if (!version->is_number_integer() || version->get<std::int64_t>() != formatVersion) {
    return "\"version\" is not " + std::to_string(formatVersion) + ", the one this game reads";
  }
  auto values = root.find("values");
  if (values == root.end() || !values->is_object()) return "no \"values\" object";
  return {};
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file) : _file(std::move(file)) { Load(); }

void FilePreferenceStore::Load() {
  RemoveStaleTemporaryFiles(_file);
  std::error_code ec;
  // When the check itself fails, existence is unknown, so loading goes on and ReadWholeFile
  // supplies the reason for the log.
  if (!std::filesystem::exists(_file, ec) && !ec) return;  // first run: nothing stored yet

  // What cannot be read whole is moved aside as "preferences.json.corrupt-N"
  // before anything is written, so the next write does not destroy what it
  // holds (the player's identity among it).
  auto keepAside = [this](const std::string& opening, const std::string& what, const std::string& tail) {
    std::string moveError;
    const std::filesystem::path copy = MoveToFreeName(_file, ".corrupt-", &moveError);
    const std::string kept = copy.empty() ? "; it could not be moved aside (" + moveError + ")"
                                          : "; kept as " + copy.filename().string();
    // The opening text brings the "(" that is closed here.
    Log::Warning("Preferences file " + _file.string() + opening + what + ")" + kept + tail);
  };
  auto damaged = [&](const std::string& what) { keepAside(" is damaged (", what, "; using defaults"); };

  std::string error;
  auto bytes = ReadWholeFile(_file, maxFileBytes, &error);
  if (!bytes) return keepAside(" could not be read (", error, "; using defaults");
  // An empty file holds nothing worth keeping, so it is not moved aside.
  if (bytes->empty()) {
    Log::Warning("Preferences file " + _file.string() + " is damaged (empty file); using defaults");
    return;
  }

  StrictJson parsed =
      StrictJson::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!parsed.error.empty()) return damaged(parsed.error);
  const Json& root = parsed.value;
  // An empty fault means the root is an object with an object under "values", which the unchecked
  // dereference below relies on.
  if (const std::string fault = FrameFault(root); !fault.empty()) return damaged(fault);
  const Json& values = *root.find("values");

  // Keep every entry that reads well; report the rest in one line.
  int badCount = 0;
  std::string firstBad;
  for (auto entry = values.begin(); entry != values.end(); ++entry) {
    PreferenceValues::Value value;
    // ReadEntry must succeed first, since only then does value hold what the entry stored.
    if (ReadEntry(entry.value(), &value) && PreferenceValues::Fault(entry.key(), value).empty()) {
      _values.Set(entry.key(), std::move(value));
    } else if (badCount++ == 0) {
      firstBad = Log::Escape(entry.key());
    }
  }
  if (badCount > 0) {
    // The file is moved aside even though part of it was used: the next Persist writes only what
    // is in _values, which would lose the malformed entries.
    keepAside(" is damaged (",
              std::to_string(badCount) + " malformed entr" + (badCount == 1 ? "y" : "ies") + ", first \"" + firstBad +
                  "\"",
              "; the good entries are used");
  }
}

void FilePreferenceStore::Persist() {
  Json values = Json::object();
  for (const auto& [key, value] : _values.all()) {
    if (const auto* number = std::get_if<int>(&value)) {
      // The library turns a braced list of pairs that each start with a string into an object,
      // here {"type": "int", "value": 5} for a stored 5.
      values[key] = {{"type", typeInt}, {"value", *number}};
    } else {
      values[key] = {{"type", typeString}, {"value", std::get<std::string>(value)}};
    }
  }
  Json root = {{"format", formatName}, {"version", formatVersion}, {"values", std::move(values)}};
  // Invalid UTF-8 in a stored string is replaced rather than failing the write.
  std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

  std::string error;
  // Passing error keeps WriteFileAtomically from logging a warning of its own at each failure.
  if (WriteFileAtomically(_file, text, &error)) {
    // A success ends the run: after fail, fail, success, fail, the first and the last failure are
    // logged.
    _lastWriteFailed = false;
    return;
  }
  // One line per run of failures, not one per change.
  if (!_lastWriteFailed) Log::Error("Could not save preferences to " + _file.string() + ": " + error);
  _lastWriteFailed = true;
}

}  // namespace engine
