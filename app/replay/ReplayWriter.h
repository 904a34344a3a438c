#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/replay/ReplayFile.h"
#include "engine/core/Signal.h"

namespace OrvikReplay {

// Records a session as it is played: the header when it begins, then per
// frame the time step, the screen when it changed, the game events the
// driver sent (SendGameEvent) and every input event the event system handled
// in that frame, seen through its input tap whatever queued them (the
// desktop's mouse, touch and keys, the autopilot, a script). Finish adds the
// end state and writes the file whole, atomically: a recording that never
// finishes leaves no file, and an earlier file of that name stays intact
// until the new one is complete.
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

  // Starts recording into `file`; `header.screen` is taken from the screen
  // now. Refused (false, `error`) once the scene has run a frame, since the
  // replay starts from a fresh scene, or when the file's folder is missing.
  bool Begin(const std::filesystem::path& file, ReplayHeader header, std::string& error);
  bool isRecording() const { return _recording; }

  // Sends a game event on the game's channel now and records it before the
  // next frame, where the replay sends it too.
  void SendGameEvent(Orvik::GameEventType eventType);
  // Ends the frame just ticked with `deltaTime`.
  void EndFrame(double deltaTime);
  int frameCount() const { return _frames; }

  // Adds the end state and writes the file. False, with the reason, when it
  // could not be written; the recording stops either way.
  bool Finish(const nlohmann::ordered_json& endState, std::string& error);
  // Stops recording without writing anything.
  void Abandon();

 private:
  void StopObserving();

  std::filesystem::path _file;
  std::string _text;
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
