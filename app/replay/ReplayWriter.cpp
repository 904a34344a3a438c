/*
 * Writes a session as lines of JSON: a header, one line per frame and an end line. Between frames,
 * input events seen by the observer and game events sent by the driver gather in two lists, which
 * EndFrame writes out and empties. Begin must come before the first frame, and Finish or Abandon
 * ends the recording. A static pointer to the active writer lets the free function SendDriverEvent
 * reach it. The first failed write is remembered, later lines are skipped, and Finish reports the
 * failure.
 */
#include "app/replay/ReplayWriter.h"

#include <system_error>

#include "app/replay/Base64.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "game/core/EventManager.h"

namespace OrvikReplay {

namespace {

using nlohmann::ordered_json;

ScreenSize CurrentScreen() { return ScreenSize{engine::Screen::width(), engine::Screen::height()}; }

ordered_json ScreenJson(const ScreenSize& screen) { return ordered_json::array({screen.width, screen.height}); }

// Floats widen to doubles exactly and the writer prints doubles with every
// digit they need, so a point reads back bit for bit.
ordered_json EventJson(const InputEvent& event) {
  ordered_json line = ordered_json::array();
  line.push_back(ReplayFormat::KindName(event.kind));
  // The length of the array depends on the kind: Lift carries just the pointer id, Keys just x and
  // y, the others x, y and then the id.
  switch (event.kind) {
    case InputEvent::Kind::Lift:
      line.push_back(event.pointerId);
      break;
    case InputEvent::Kind::Keys:
      line.push_back(static_cast<double>(event.point.x));
      line.push_back(static_cast<double>(event.point.y));
      break;
    case InputEvent::Kind::Down:
    case InputEvent::Kind::Move:
    case InputEvent::Kind::Up:
      line.push_back(static_cast<double>(event.point.x));
      line.push_back(static_cast<double>(event.point.y));
      line.push_back(event.pointerId);
      break;
  }
  return line;
}

}  // namespace

void SendGameEventNow(Orvik::GameEventType eventType) {
  if (Orvik::EventManager::Instance != nullptr) {
    Orvik::EventManager::Instance->SendEvent(eventType);
  } else {
    Orvik::EventManager::gameEvent.Invoke(eventType);
  }
}

void SendDriverEvent(Orvik::GameEventType eventType) {
  if (ReplayWriter::_active != nullptr) {
    ReplayWriter::_active->SendGameEvent(eventType);
  } else {
    SendGameEventNow(eventType);
  }
}

// The observer's lambda holds `this` and _active may point here, so both must be released before
// the object goes.
ReplayWriter::~ReplayWriter() { StopObserving(); }

// Every refusal that needs no file access comes before Open, because opening empties an existing
// file.
bool ReplayWriter::Begin(const std::filesystem::path& file, ReplayHeader header, std::string& error) {
  if (_recording) {
    error = "a recording is already running";
    return false;
  }
  if (engine::Time::frameCount() != 0) {
    error = "a recording must begin before the scene's first frame";
    return false;
  }
  // A bare file name has no parent path, so the current folder is checked instead.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code code;
  if (!std::filesystem::is_directory(folder, code)) {
    error = file.string() + ": its folder does not exist";
    return false;
  }
  std::string reason;
  if (!_out.Open(file, reason)) {
    error = file.string() + ": " + reason;
    return false;
  }
  header.screen = CurrentScreen();
  ordered_json line;
  line["format"] = ReplayFormat::name;
  line["version"] = ReplayFormat::version;
  line["seed"] = header.seed;
  line["clockStart"] = header.clockStart;
  line["settingsDigest"] = header.settingsDigest;
  line["gameVersion"] = header.gameVersion;
  line["screen"] = ScreenJson(header.screen);
  ordered_json files = ordered_json::object();
  for (const StartFile& start : header.startFiles) files[start.name] = EncodeBase64(start.bytes);
  line["startFiles"] = std::move(files);

  _file = file;
  // Both resets must precede the header's Write, which does nothing while an old error is set and
  // adds its length to _bytes.
  _writeError.clear();
  _bytes = 0;
  Write(line.dump());
  _input.clear();
  _sent.clear();
  _screen = header.screen;
  _frames = 0;
  _recording = true;
  _observer = engine::EventSystem::Observe([this](const InputEvent& event) { _input.push_back(event); });
  _active = this;
  return true;
}

// The event is listed before it is sent, so one that a handler sends in turn through
// SendDriverEvent is listed after it.
void ReplayWriter::SendGameEvent(Orvik::GameEventType eventType) {
  if (_recording) _sent.push_back(eventType);
  SendGameEventNow(eventType);
}

// Frames are numbered from 0: after three calls the lines carry 0, 1 and 2, and the end line says
// 3 frames. Screen, sent events and input are left out when there is nothing to tell.
void ReplayWriter::EndFrame(double deltaTime) {
  if (!_recording) return;
  ordered_json line;
  line["f"] = _frames;
  line["dt"] = deltaTime;
  if (const ScreenSize screen = CurrentScreen(); !(screen == _screen)) {
    line["screen"] = ScreenJson(screen);
    _screen = screen;
  }
  if (!_sent.empty()) {
    ordered_json sent = ordered_json::array();
    for (Orvik::GameEventType type : _sent) sent.push_back(Orvik::ToString(type));
    line["send"] = std::move(sent);
  }
  if (!_input.empty()) {
    ordered_json input = ordered_json::array();
    for (const InputEvent& event : _input) input.push_back(EventJson(event));
    line["input"] = std::move(input);
  }
  Write(line.dump());
  _sent.clear();
  _input.clear();
  ++_frames;
}

bool ReplayWriter::Finish(const ordered_json& endState, std::string& error) {
  if (!_recording) {
    error = "no recording is running";
    return false;
  }
  StopObserving();
  _recording = false;
  ordered_json end;
  end["frames"] = _frames;
  end["state"] = endState;
  ordered_json line;
  line["end"] = std::move(end);
  Write(line.dump());
  std::string reason;
  // An earlier write error is kept, being the first cause; Close is asked for a reason only when
  // all lines went out.
  if (_writeError.empty() && !_out.Close(reason)) _writeError = reason;
  // Reached with the file still open after a failed write; this closes it and leaves the reported
  // error alone.
  if (_out.isOpen()) _out.Close(reason);
  if (_writeError.empty()) return true;
  error = _file.string() + ": " + _writeError;
  return false;
}

void ReplayWriter::Abandon() {
  StopObserving();
  _recording = false;
  std::string ignored;
  // Without an open file nothing is removed, so a recording already finished and closed stays on
  // disk.
  if (!_out.isOpen()) return;
  _out.Close(ignored);
  std::error_code code;
  std::filesystem::remove(_file, code);
}

void ReplayWriter::Write(const std::string& line) {
  if (!_writeError.empty()) return;
  // One write for the line and its end, so a crash cuts at most the line
  // being written.
  _line.assign(line);
  _line += '\n';
  if (!_out.Append(_line, _writeError)) return;
  // Counts the newline too, and only lines that were appended; fullSoon() relies on this total.
  _bytes += _line.size();
}

void ReplayWriter::StopObserving() {
  _observer.Disconnect();
  // Another writer may have become the active one since, and must stay registered.
  if (_active == this) _active = nullptr;
}

}  // namespace OrvikReplay
