#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayWriter.h"

namespace OrvikReplay {

// The steps a program takes around its own frame loop to record or replay a
// session; orvik-sim and orvik both use them.
//
// Recording: set up the data folder and seed the random source with `seed`,
// then BeginRecording, then build the scene; after every Tick(dt),
// writer.EndFrame(dt); at the end FinishRecording.
//
// Replaying: LoadReplay (read, checked, settings compared), then a fresh
// data folder (a ScratchFolder) holding the start files (WriteStartFiles),
// the random source seeded with `header.seed`, UseRecordedWallClock with
// `header.clockStart`, the scene built; a ReplayPlayer gives each frame's
// time step; at the end CheckReachedState.

// Reads the digest of `contentDir` and the start files of `dataFolder`,
// begins the writer and runs the game's wall clock from `clockStart` with
// the game clock (the desktop passes the system clock now, a headless run
// headlessClockStart). False, with the reason, when any of it fails.
bool BeginRecording(ReplayWriter& writer, const std::filesystem::path& file, uint32_t seed, int64_t clockStart,
                    const std::filesystem::path& contentDir, const std::filesystem::path& dataFolder,
                    std::string& error);

// Captures the state reached and writes the file; `state` is what was stored.
bool FinishRecording(ReplayWriter& writer, nlohmann::ordered_json& state, std::string& error);

// Reads `file` and compares its settings digest with that of `contentDir`.
// A damaged file, or one made with other settings, is refused: false with a
// message naming the file (and both digests). `warning` is set when the
// recording came from another game version, which may play differently.
bool LoadReplay(const std::filesystem::path& file, const std::filesystem::path& contentDir, Replay& replay,
                std::string& error, std::string& warning);

// Captures the state reached after `frames` replayed frames into `reached`;
// empty when it is the recorded one, else what differs.
std::string CheckReachedState(const Replay& replay, int frames, nlohmann::ordered_json& reached);

}  // namespace OrvikReplay
