/*
 * Carries a small set of named files from a data folder into memory and back. ReplayFormat's list
 * of names governs both directions: reading follows its order, and writing refuses a name that is
 * not on it. Both functions stop at the first failure and say why.
 */
#include "app/replay/StartFiles.h"

#include <algorithm>

#include "engine/platform/AtomicFile.h"

namespace OrvikReplay {

namespace {

bool IsStartFileName(const std::string& name) {
  const std::vector<std::string>& names = ReplayFormat::startFileNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool ReadStartFiles(const std::filesystem::path& dataFolder, std::vector<StartFile>& files, std::string& error) {
  files.clear();
  for (const std::string& name : ReplayFormat::startFileNames()) {
    const std::filesystem::path path = dataFolder / name;
    std::error_code code;
    // symlink_status looks at the link itself, so a link to nowhere counts as existing and goes on
    // to the read instead of being passed over as missing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, code))) continue;
    std::string reason;
    const auto bytes = engine::ReadWholeFile(path, ReplayFormat::maxStartFileBytes, &reason);
    if (!bytes) {
      error = path.string() + ": cannot be kept as a start file of the recording (" + reason + ")";
      return false;
    }
    files.push_back(StartFile{name, std::string(bytes->begin(), bytes->end())});
  }
  return true;
}

bool WriteStartFiles(const std::filesystem::path& dataFolder, const std::vector<StartFile>& files,
                     std::string& error) {
  for (const StartFile& file : files) {
    // Checked before the name is joined to the folder, so an unknown name never becomes a path.
    // Files written earlier in the loop stay.
    if (!IsStartFileName(file.name)) {
      error = "\"" + file.name + "\" is not a start file";
      return false;
    }
    std::string reason;
    if (!engine::WriteFileAtomically(dataFolder / file.name, file.bytes, &reason)) {
      error = (dataFolder / file.name).string() + ": " + reason;
      return false;
    }
  }
  return true;
}

}  // namespace OrvikReplay
