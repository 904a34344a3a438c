#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/replay/ReplayFile.h"
#include "app/replay/StreamFile.h"
#include "engine/core/Signal.h"

namespace OrvikReplay {

// Records a session as it is played: the header when it begins, then per
// frame the time step, the screen when it changed, the game events the
// driver sent (SendGameEvent) and every input event the event system handled
// in that frame, seen through its input tap whatever queued them (the
// desktop's mouse, touch and keys, the autopilot, a script). Each line goes
// to the file as soon as it is complete (nothing of the session is held in
// memory), and Finish appends the end state: a recording cut short by a
// crash or a stop is a valid beginning of one, which replays to its last
// frame. The file grows up to the reader's limit (ReplayFormat::maxFileBytes);
// fullSoon() tells the recorder to finish before it.
//
// Frame loop while recording:
//   writer.SendGameEvent(...);   // the driver's own sends, if any
//   scene.Tick(dt);              // input queued before it is handled in it
//   writer.EndFrame(dt);
class ReplayWriter {
 public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  // Starts recording into `file` (created, or emptied) and writes the header;
  // `header.screen` is taken from the screen now. Refused (false, `error`)
  // once the scene has run a frame, since the replay starts from a fresh
  // scene, or when the file's folder is missing or the path names anything
  // but a regular file.
  bool Begin(const std::filesystem::path& file, ReplayHeader header, std::string& error);
  bool isRecording() const { return _recording; }

  // Sends a game event on the game's channel now and records it before the
  // next frame, where the replay sends it too.
  void SendGameEvent(Orvik::GameEventType eventType);
  // Ends the frame just ticked with `deltaTime` and writes its line.
  void EndFrame(double deltaTime);
  int frameCount() const { return _frames; }
  // True once the file is close enough to the reader's limit that the
  // recording should finish now (the end line still fits).
  bool fullSoon() const { return _bytes + kEndLineRoom >= ReplayFormat::maxFileBytes; }

  // Appends the end state and closes the file. False, with the reason, when
  // the file could not be written whole (a frame's line or the end line); the
  // recording stops either way.
  bool Finish(const nlohmann::ordered_json& endState, std::string& error);
  // Stops recording and removes the file, for a session that never began
  // (its scene could not be built). A writer destroyed while recording
  // leaves what it wrote instead: a recording cut short.
  void Abandon();

 private:
  void StopObserving();
  void Write(const std::string& line);

  // Far more than an end state takes (a few characters' states).
  static constexpr size_t kEndLineRoom = 1024 * 1024;

  std::filesystem::path _file;
  StreamFile _out;
  // The first write that failed; later lines are not written.
  std::string _writeError;
  std::string _line;
  size_t _bytes = 0;
  std::vector<InputEvent> _input;
  std::vector<Orvik::GameEventType> _sent;
  ScreenSize _screen;
  engine::Connection _observer;
  // The recording that SendDriverEvent records into.
  static inline ReplayWriter* _active = nullptr;
  friend void SendDriverEvent(Orvik::GameEventType eventType);
  int _frames = 0;
  bool _recording = false;
};

// Sends a game event the way the game's own senders do (through the event
// manager when there is one), for a driver standing in for a control the
// game does not have yet (the battle button's PrepareForBattle). While a
// recording runs, the event is recorded for the next frame, as
// ReplayWriter::SendGameEvent does; a replay sends it again there.
void SendDriverEvent(Orvik::GameEventType eventType);

// Sends it without recording (what the player calls).
void SendGameEventNow(Orvik::GameEventType eventType);

}  // namespace OrvikReplay
