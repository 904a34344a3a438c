#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/EventSystem.h"
#include "game/core/GameEventType.h"

namespace OrvikReplay {

// What a replay file holds, read or about to be written. The file itself is
// JSON lines: a header line, one line per frame, an end line (ReplayWriter,
// ReplayReader).

using InputEvent = engine::EventSystem::InputEvent;

struct ScreenSize {
  int width = 0;
  int height = 0;

  bool operator==(const ScreenSize&) const = default;
};

// One file of the data folder as the recording found it before its scene was
// built (the save file, the preferences), so a replay starts from the same
// progress.
struct StartFile {
  std::string name;
  std::string bytes;

  bool operator==(const StartFile&) const = default;
};

struct ReplayHeader {
  uint32_t seed = 0;
  // The wall clock at the first frame, in milliseconds since 1970-01-01 UTC;
  // the game's wall clock runs from it with the game clock (RecordedClock).
  int64_t clockStart = 0;
  // The digest of the settings and world documents the recording ran with.
  std::string settingsDigest;
  // The version of the build that recorded it (a warning when it differs).
  std::string gameVersion;
  // The screen at the first frame; later changes travel with their frame.
  ScreenSize screen;
  std::vector<StartFile> startFiles;
};

// One frame: its screen when it changed before it, the game events the
// recording's driver sent before it, the input events handled in it (in the
// order the event system handled them) and its time step.
struct ReplayFrame {
  double deltaTime = 0.0;
  std::optional<ScreenSize> screen;
  std::vector<Orvik::GameEventType> sentEvents;
  std::vector<InputEvent> input;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;
  // The state the recording ended in (ReplayState); null when cut short.
  nlohmann::json endState;
  // The file ends before its end line: the recording was stopped by a crash
  // or a kill. Its whole frames are a valid beginning of the session; the
  // line being written when it stopped is left out.
  bool cutShort = false;
};

// The file format's fixed words and limits, shared by writer and reader.
struct ReplayFormat {
  static constexpr const char* name = "orvik-replay";
  static constexpr int version = 1;
  // The start files a replay may carry: only these names are ever written
  // into a data folder.
  static const std::vector<std::string>& startFileNames();
  static constexpr size_t maxStartFileBytes = 1024 * 1024;
  static constexpr size_t maxFileBytes = 128 * 1024 * 1024;
  static constexpr size_t maxEventsPerFrame = 10000;
  // A replay carries input, and the one game event a player's tap sends that
  // a driver may stand in for: the battle button's PrepareForBattle, once a
  // frame at most (IsPlayerSend).
  static constexpr size_t maxSentEventsPerFrame = 1;
  static constexpr double maxDeltaTime = 86400.0;
  // Screen points and axes beyond this are damage, not input.
  static constexpr double maxCoordinate = 1.0e6;
  static constexpr int maxScreenSide = 16384;
  // The year 3000, in milliseconds.
  static constexpr int64_t maxClockStart = 32503680000000LL;

  // "down", "move", "up", "lift", "keys".
  static const char* KindName(InputEvent::Kind kind);
  static std::optional<InputEvent::Kind> KindFromName(const std::string& name);
  // The game event of that name, or nullopt for a name the game has not.
  static std::optional<Orvik::GameEventType> GameEventFromName(const std::string& name);
  // Whether a replay may send `type`: only what a player's tap causes.
  static bool IsPlayerSend(Orvik::GameEventType type);
};

}  // namespace OrvikReplay
