#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayWriter.h"
#include "app/replay/ScratchFolder.h"

namespace OrvikReplay {

// What a program does around its own frame loop to record a session;
// orvik-sim and orvik both use it.
//
//   data folder set up, random source seeded with `seed`
//   make the scene (its World)
//   recorder.Begin(...)                 before the scene is loaded
//   load the scene
//   each frame: queue input; scene.Tick(dt); recorder.EndFrame(dt)
//   recorder.Finish(state, error)       writes the file
class ReplayRecorder {
 public:
  // Reads the digest of `contentDir` and the start files of `dataFolder`,
  // begins the writer, and runs the game's wall clock from `clockStart` with
  // the game clock (the desktop passes SystemWallClockMilliseconds(), a
  // headless run headlessClockStart). False, with the reason, when any of it
  // fails; nothing is recorded then.
  bool Begin(const std::filesystem::path& file, uint32_t seed, int64_t clockStart,
             const std::filesystem::path& contentDir, const std::filesystem::path& dataFolder, std::string& error);
  bool isRecording() const { return _writer.isRecording(); }

  // The driver's own game events (a stand-in for a button) go through here.
  ReplayWriter& writer() { return _writer; }
  // Writes the frame's line. Near the reader's size limit the recording
  // finishes by itself (the state reached is its end state, a log line says
  // so), isRecording() turns false and Finish gives that state.
  void EndFrame(double deltaTime);
  int frameCount() const { return _writer.frameCount(); }

  // Captures the state reached and writes the file; `state` is what was stored.
  bool Finish(nlohmann::ordered_json& state, std::string& error);
  // The session never began (the scene could not be built): no file is left.
  void Abandon() { _writer.Abandon(); }

 private:
  ReplayWriter _writer;
  // Set when the recording ended at the size limit.
  bool _endedAtLimit = false;
  nlohmann::ordered_json _endState;
  std::string _limitError;
};

// What a program does around its own frame loop to replay a file:
//
//   playback.Load(file, contentDir, error)   refused: print error, exit 2
//   the device services set up, then
//   playback.PrepareProcess()                the data folder, random source
//                                            and clock the recording had
//   build and load the scene (a window opens at playback.replay().header.screen)
//   playback.Start(mode)
//   while (!playback.finished()) scene.Tick(playback.BeginFrame());
//   exit with playback.Finish(out, err)      0 when the recorded state was reached
// Live input must not be queued while it plays.
class ReplayPlayback {
 public:
  // Reads and checks `file`, compares its settings digest with that of
  // `contentDir`, and makes the data folder with its start files. A damaged
  // file, or one made with other settings, is refused: false with a message
  // naming the file (and both digests).
  bool Load(const std::filesystem::path& file, const std::filesystem::path& contentDir, std::string& error);
  // Lines set by Load: the recording came from another game version, which
  // may play differently; it is cut short. Empty otherwise.
  const std::vector<std::string>& warnings() const { return _warnings; }
  const Replay& replay() const { return _replay; }
  const std::filesystem::path& dataFolder() const;

  // The process as the recording had it: dataFolder() as the data folder
  // (with its preferences), the random source seeded with the recorded
  // seed, the game's wall clock running from the recorded start. Call it
  // after the program has chosen its services, before the scene is built.
  void PrepareProcess() const;
  // After the scene has loaded, before its first frame.
  void Start(ReplayPlayer::ScreenMode mode = ReplayPlayer::ScreenMode::Apply);
  bool finished() const { return _player == nullptr || _player->finished(); }
  int frame() const { return _player != nullptr ? _player->frame() : 0; }
  // The next frame's time step, its input queued: tick the scene with it.
  double BeginFrame() { return _player != nullptr ? _player->BeginFrame() : 0.0; }

  // Prints the state reached as one JSON line on `out` and compares it with
  // the recorded one: 0 when they match, 1 (the first difference on `err`,
  // after `program` and ": ") when they do not. A recording cut short has no
  // state to compare: 0, with a line on `err` saying so.
  int Finish(std::ostream& out, std::ostream& err, const std::string& program) const;

 private:
  Replay _replay;
  std::vector<std::string> _warnings;
  std::unique_ptr<ScratchFolder> _folder;
  std::unique_ptr<ReplayPlayer> _player;
};

}  // namespace OrvikReplay
