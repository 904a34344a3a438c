/*
 * Sets up and closes the two kinds of session, recording and playback, so that both start from the
 * same seed, clock, settings and start files. A recorder goes through Begin, EndFrame after each
 * frame, then Finish. A playback goes through Load, PrepareProcess, Start and Finish, each using
 * what the one before left in the object. Both ends capture the game's state with the frame count,
 * and playback compares its own with the recorded one.
 */
#include "app/replay/ReplaySession.h"

#include <ostream>

#include "app/replay/RecordedClock.h"
#include "app/replay/ReplayReader.h"
#include "app/replay/ReplayState.h"
#include "app/replay/SettingsDigest.h"
#include "app/replay/StartFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"

namespace OrvikReplay {

// The clock is switched last, so a Begin that fails leaves the wall clock as it was.
bool ReplayRecorder::Begin(const std::filesystem::path& file, uint32_t seed, int64_t clockStart,
                           const std::filesystem::path& contentDir, const std::filesystem::path& dataFolder,
                           std::string& error) {
  const SettingsDigest digest = DigestSettings(contentDir);
  if (!digest.ok()) {
    error = "the settings cannot be digested for the recording: " + digest.error;
    return false;
  }
  ReplayHeader header;
  header.seed = seed;
  header.clockStart = clockStart;
  header.settingsDigest = digest.value;
  header.gameVersion = engine::Platform::appVersion();
  if (!ReadStartFiles(dataFolder, header.startFiles, error)) return false;
  if (!_writer.Begin(file, std::move(header), error)) return false;
  UseRecordedWallClock(clockStart);
  return true;
}

void ReplayRecorder::EndFrame(double deltaTime) {
  _writer.EndFrame(deltaTime);
  if (!_writer.isRecording() || !_writer.fullSoon()) return;
  // The state is captured now, while the game stands at the last recorded frame. The session may
  // run on after this, and a state taken later would not match the file.
  _endState = CaptureReplayState(_writer.frameCount());
  _endedAtLimit = true;
  if (_writer.Finish(_endState, _limitError)) {
    engine::Log::Warning("Replay: the recording reached the size a replay may have after " +
                         std::to_string(_writer.frameCount()) + " frames and ends there");
  } else {
    engine::Log::Error("Replay: the recording could not be finished at its size limit: " + _limitError);
  }
}

bool ReplayRecorder::Finish(nlohmann::ordered_json& state, std::string& error) {
  // The file was already closed by EndFrame, so its state and outcome are handed back; an empty
  // `_limitError` means that it was written whole.
  if (_endedAtLimit) {
    state = _endState;
    error = _limitError;
    return _limitError.empty();
  }
  state = CaptureReplayState(_writer.frameCount());
  return _writer.Finish(state, error);
}

// The members change only after the last check has passed, so a failed Load keeps the replay,
// folder and warnings of an earlier one. The new scratch folder is held by a local pointer until
// then and released on failure.
bool ReplayPlayback::Load(const std::filesystem::path& file, const std::filesystem::path& contentDir,
                          std::string& error) {
  ReplayRead read = ReadReplay(file);
  if (!read.ok()) {
    error = read.error;
    return false;
  }
  const SettingsDigest digest = DigestSettings(contentDir);
  if (!digest.ok()) {
    error = "the settings here cannot be digested: " + digest.error;
    return false;
  }
  if (digest.value != read.replay.header.settingsDigest) {
    error = file.string() + ": recorded with other settings (digest " + read.replay.header.settingsDigest +
            "; the settings in " + contentDir.string() + " have digest " + digest.value +
            "), so it would not play the same; refused";
    return false;
  }
  auto folder = std::make_unique<ScratchFolder>();
  if (folder->path().empty()) {
    error = "could not make a temporary data folder for the replay";
    return false;
  }
  if (!WriteStartFiles(folder->path(), read.replay.header.startFiles, error)) return false;
  _warnings.clear();
  if (read.replay.header.gameVersion != engine::Platform::appVersion()) {
    _warnings.push_back(file.string() + ": recorded by game version " +
                        engine::Log::Escape(read.replay.header.gameVersion) + ", this is version " +
                        engine::Platform::appVersion() + "; it may play differently");
  }
  if (read.replay.cutShort) {
    _warnings.push_back(file.string() + ": the recording is cut short after frame " +
                        std::to_string(read.replay.frames.size()) +
                        " (it has no end line: the recording did not finish); it plays to its last frame");
  }
  _replay = std::move(read.replay);
  _folder = std::move(folder);
  return true;
}

const std::filesystem::path& ReplayPlayback::dataFolder() const {
  // Gives the returned reference something to refer to before Load has succeeded.
  static const std::filesystem::path none;
  return _folder != nullptr ? _folder->path() : none;
}

// Call this after Load and before the scene is built: the scene must find the start files, the
// seeded random source and the recorded clock already in place. The preferences come from the
// scratch folder, so the player's own are not used.
void ReplayPlayback::PrepareProcess() const {
  engine::Platform::SetPersistentDataPath(dataFolder());
  engine::Platform::SetPreferences(std::make_unique<engine::FilePreferenceStore>(dataFolder() / "preferences.json"));
  engine::Random::InitState(_replay.header.seed);
  UseRecordedWallClock(_replay.header.clockStart);
}

// The player keeps a reference to `_replay`, so this object must outlive it and stay in place.
// Calling Start again makes a new player at frame 0.
void ReplayPlayback::Start(ReplayPlayer::ScreenMode mode) { _player = std::make_unique<ReplayPlayer>(_replay, mode); }

int ReplayPlayback::Finish(std::ostream& out, std::ostream& err, const std::string& program) const {
  // Without a Start no frame was played, so the count is 0.
  const int frames = _player != nullptr ? _player->frame() : 0;
  const nlohmann::ordered_json reached = CaptureReplayState(frames);
  out << reached.dump() << "\n";
  out.flush();
  if (_replay.cutShort) {
    err << program << ": the replay played to its last frame (" << frames
        << "), where the recording was cut short; there is no recorded end state to compare\n";
    return 0;
  }
  // Converted to the type of the recorded state, whose objects sort their keys, so the order in
  // which fields were written does not count as a difference.
  const std::string difference = FirstDifference(_replay.endState, nlohmann::json(reached));
  if (difference.empty()) return 0;
  err << program << ": the replay did not reach the recorded state: " << difference << "\n";
  return 1;
}

}  // namespace OrvikReplay
