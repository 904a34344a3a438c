/*
 * Holds the single game record in memory and mirrors it to the save file. Init is the entry point:
 * it loads an existing file or starts a new record. Load decodes the file and mends its values,
 * and moves a damaged file aside before a replacement is saved under the same name. Changes made
 * to the record later reach the disk only through Save.
 */
#include "game/core/GameData.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataCodec.h"

namespace Orvik {

namespace {

// Far above any real record (under 2 KB); a bigger file is not ours.
constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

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

bool GameData::Agent::hasSavedData() { return engine::FileExists(savePath()); }

GameData* GameData::Agent::Init() {
  // A repeated call returns the record in memory, unsaved changes included, and does not read the
  // file again.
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
    // Separates a missing file, which leaves nothing to keep aside, from one that exists but could
    // not be read; the latter goes on to KeepAside with the read error.
    if (!engine::FileExists(path)) {
      engine::Log::Warning("GameData: no save file at " + path.string() + "; starting a new record");
      StartNewRecord();
      return;
    }
  } else {
    GameDataCodec::DecodeResult decoded = GameDataCodec::Decode(*bytes);
    if (decoded.data) {
      const std::vector<std::string> mended = decoded.data->MendUnreachableValues();
      _data = std::make_unique<GameData>(std::move(*decoded.data));
      // Nothing was mended, so the file needs no rewrite.
      if (mended.empty()) return;
      std::string faults;
      for (const std::string& fault : mended) faults += (faults.empty() ? "" : "; ") + fault;
      // Must come before Save, which writes to the same path and would replace the original
      // values.
      KeepAside("holds values the game cannot reach (" + faults + ")",
                "reset those values to their first-run values and kept the others");
      Save();
      return;
    }
    error = decoded.error;
  }
  KeepAside("cannot be read (" + error + ")", "started a new record");
  StartNewRecord();
}

void GameData::Agent::KeepAside(const std::string& fault, const std::string& outcome) {
  const std::filesystem::path path = savePath();
  std::string moveError;
  // Kept as "<name>.corrupt-N", N the first free number: no older copy is replaced.
  const std::filesystem::path copy = engine::MoveToFreeName(path, ".corrupt-", &moveError);
  if (copy.empty()) {
    engine::Log::Error("GameData: the save file " + path.string() + " " + fault + " and could not be kept aside (" +
                       moveError + "); " + outcome);
  } else {
    engine::Log::Error("GameData: the save file " + path.string() + " " + fault + "; kept it as " +
                       copy.filename().string() + " and " + outcome);
  }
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

// Removes only the file: the record stays in memory, and a later Save writes the file again.
void GameData::Agent::Delete() {
  std::string error;
  if (!engine::RemoveFile(savePath(), &error)) {
    engine::Log::Warning("GameData: could not delete " + savePath().string() + ": " + error);
  }
}

void GameData::Agent::ResetStatics() { _data.reset(); }

void GameData::Agent::StartNewRecord() {
  // Destroys any record held before, so pointers taken earlier from data() must not be used after
  // this.
  _data = std::make_unique<GameData>(Create());
  Save();
}

}  // namespace Orvik
