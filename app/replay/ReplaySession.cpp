#include "app/replay/ReplaySession.h"

#include "app/replay/ReplayReader.h"
#include "app/replay/RecordedClock.h"
#include "app/replay/ReplayState.h"
#include "app/replay/SettingsDigest.h"
#include "app/replay/StartFiles.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace OrvikReplay {

bool BeginRecording(ReplayWriter& writer, const std::filesystem::path& file, uint32_t seed, int64_t clockStart,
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
  if (!writer.Begin(file, std::move(header), error)) return false;
  UseRecordedWallClock(clockStart);
  return true;
}

bool FinishRecording(ReplayWriter& writer, nlohmann::ordered_json& state, std::string& error) {
  state = CaptureReplayState(writer.frameCount());
  return writer.Finish(state, error);
}

bool LoadReplay(const std::filesystem::path& file, const std::filesystem::path& contentDir, Replay& replay,
                std::string& error, std::string& warning) {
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
  warning.clear();
  if (read.replay.header.gameVersion != engine::Platform::appVersion()) {
    warning = file.string() + ": recorded by game version " + engine::Log::Escape(read.replay.header.gameVersion) +
              ", this is version " +
              engine::Platform::appVersion() + "; it may play differently";
  }
  replay = std::move(read.replay);
  return true;
}

std::string CheckReachedState(const Replay& replay, int frames, nlohmann::ordered_json& reached) {
  reached = CaptureReplayState(frames);
  return FirstDifference(replay.endState, nlohmann::json(reached));
}

}  // namespace OrvikReplay
