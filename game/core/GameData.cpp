#include "game/core/GameData.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataCodec.h"

namespace Orvik {

namespace {

// Far above any real record (under 2 KB); a bigger file is not ours.
constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

// Moves a damaged save file aside as "<name>.corrupt-N", N the first number
// not taken, so no older copy is ever replaced. Returns the new path, or
// empty when the file could not be moved.
std::filesystem::path KeepDamagedFile(const std::filesystem::path& file, std::string& error) {
  for (int n = 1; n < 10000; ++n) {
    std::filesystem::path copy = file;
    copy += ".corrupt-" + std::to_string(n);
    std::error_code code;
    // Any entry counts as taken, a dangling link too.
    const std::filesystem::file_status status = std::filesystem::symlink_status(copy, code);
    if (status.type() != std::filesystem::file_type::not_found) continue;
    // A hard link never replaces an existing name, so a copy made meanwhile
    // stays safe; where links are not supported, a rename to the free name.
    std::filesystem::create_hard_link(file, copy, code);
    if (!code) {
      std::filesystem::remove(file, code);
      return copy;
    }
    if (code == std::errc::file_exists) continue;
    code.clear();
    std::filesystem::rename(file, copy, code);
    if (!code) return copy;
    error = code.message();
    return {};
  }
  error = "no free name for a copy";
  return {};
}

}  // namespace

GameData GameData::Create() {
  GameData data;
  data.accounts.emplace();
  data.gameLevel = 1;
  data.playerStartLevel = 1;
  return data;
}

GameData* GameData::Agent::data() { return _data.get(); }

std::filesystem::path GameData::Agent::savePath() { return engine::Platform::persistentDataPath() / "GameData.dat"; }

bool GameData::Agent::hasSavedData() {
  std::error_code code;
  return std::filesystem::exists(savePath(), code);
}

GameData* GameData::Agent::Init() {
  if (_data) return _data.get();
  engine::RemoveStaleTemporaryFiles(savePath());
  if (hasSavedData()) {
    Load();
  } else {
    StartNewRecord();
  }
  return _data.get();
}

void GameData::Agent::Load() {
  const std::filesystem::path path = savePath();
  std::string error;
  std::optional<std::vector<std::uint8_t>> bytes = engine::ReadWholeFile(path, kMaxSaveFileBytes, &error);
  if (!bytes) {
    std::error_code code;
    if (!std::filesystem::exists(path, code)) {
      engine::Log::Warning("GameData: no save file at " + path.string() + "; starting a new record");
      StartNewRecord();
      return;
    }
  } else {
    GameDataCodec::DecodeResult decoded = GameDataCodec::Decode(*bytes);
    if (decoded.data) {
      _data = std::make_unique<GameData>(std::move(*decoded.data));
      return;
    }
    error = decoded.error;
  }

  std::string moveError;
  const std::filesystem::path copy = KeepDamagedFile(path, moveError);
  if (copy.empty()) {
    engine::Log::Error("GameData: the save file " + path.string() + " cannot be read (" + error +
                       ") and could not be kept aside (" + moveError + "); starting a new record");
  } else {
    engine::Log::Error("GameData: the save file " + path.string() + " cannot be read (" + error + "); kept it as " +
                       copy.filename().string() + " and started a new record");
  }
  StartNewRecord();
}

bool GameData::Agent::Save() {
  if (!_data) {
    engine::Log::Warning("GameData: nothing to save");
    return false;
  }
  const std::filesystem::path path = savePath();
  std::string error;
  if (!engine::WriteFileAtomically(path, GameDataCodec::Encode(*_data), &error)) {
    engine::Log::Error("GameData: could not save " + path.string() + ": " + error);
    return false;
  }
  return true;
}

void GameData::Agent::Delete() {
  std::error_code code;
  std::filesystem::remove(savePath(), code);
  if (code) engine::Log::Warning("GameData: could not delete " + savePath().string() + ": " + code.message());
}

void GameData::Agent::ResetStatics() { _data.reset(); }

void GameData::Agent::StartNewRecord() {
  _data = std::make_unique<GameData>(Create());
  Save();
}

}  // namespace Orvik
