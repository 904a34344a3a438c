#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>

namespace engine {
class Scene;
}

namespace OrvikReplay {

// Queues the input of one battle frame through engine::EventSystem before
// that frame is ticked; `battleFrame` counts from 0 at the first frame after
// the battle is ready.
using BattleInput = std::function<void(engine::Scene& scene, int battleFrame)>;

// True when the run should stop early (a stop signal arrived).
using StopRequested = std::function<bool()>;

struct HeadlessRecording {
  std::filesystem::path file;
  // Game time of the whole recording at most, warm-up included.
  double seconds = 30.0;
  uint32_t seed = 1;
  // The data folder the recording starts from; empty: a fresh one.
  std::filesystem::path dataFolder;
  // Null: the scripted thumb (ScriptedThumb).
  BattleInput input;
  StopRequested stopRequested;
};

// Records a headless session on the fixed 1/60 s clock: the warm-up, a tap
// on the menu's battle button (or, for a menu without one, the event it
// sends, as the driver's game event), one battle played by `input`, for `seconds` of game time
// or until the battle has ended for the player (eliminated, or given its
// final state), whichever comes first. Prints the end state as one JSON line on `out`; errors go to `err`.
// The file is written as the session goes; a run that fails or is stopped
// leaves it cut short, a valid beginning of the session. Returns 0 when the
// file was written whole, 1 when the run failed, 2 for bad settings, an
// unusable data folder or file name.
int RecordHeadless(const HeadlessRecording& recording, std::ostream& out, std::ostream& err);

// Plays `file` headless on a fresh data folder holding its start files,
// prints the state reached as one JSON line on `out`, and compares it with
// the recorded one. Returns 0 when they match, 1 when they do not (the first
// difference goes to `err`), 2 when the file is refused (damaged, or
// recorded with other settings). A recording cut short plays to its last
// frame and gives 0, saying so on `err`.
int ReplayHeadless(const std::filesystem::path& file, std::ostream& out, std::ostream& err,
                   const StopRequested& stopRequested = nullptr);

// The scripted battle input: a thumb on the joystick that steers in a slow
// turn, lifts for a moment every four seconds and presses again, and taps
// the steering keys now and then.
void ScriptedThumb(engine::Scene& scene, int battleFrame);

}  // namespace OrvikReplay
