#include "app/replay/ReplayWriter.h"

#include <system_error>

#include "app/replay/Base64.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "game/GameProbe.h"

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

void SendGameEventNow(Orvik::GameEventType eventType) { Orvik::GameProbe::Send(eventType); }

void SendDriverEvent(Orvik::GameEventType eventType) {
  if (ReplayWriter::_active != nullptr) {
    ReplayWriter::_active->SendGameEvent(eventType);
  } else {
    SendGameEventNow(eventType);
  }
}

ReplayWriter::~ReplayWriter() { StopObserving(); }

bool ReplayWriter::Begin(const std::filesystem::path& file, ReplayHeader header, std::string& error) {
  if (_recording) {
    error = "a recording is already running";
    return false;
  }
  if (engine::Time::frameCount() != 0) {
    error = "a recording must begin before the scene's first frame";
    return false;
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code code;
  if (!std::filesystem::is_directory(folder, code)) {
    error = file.string() + ": its folder does not exist";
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
  _text = line.dump() + "\n";
  _input.clear();
  _sent.clear();
  _screen = header.screen;
  _frames = 0;
  _recording = true;
  _observer = engine::EventSystem::Observe([this](const InputEvent& event) { _input.push_back(event); });
  _active = this;
  return true;
}

void ReplayWriter::SendGameEvent(Orvik::GameEventType eventType) {
  if (_recording) _sent.push_back(eventType);
  SendGameEventNow(eventType);
}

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
  _text += line.dump();
  _text += '\n';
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
  _text += line.dump();
  _text += '\n';
  std::string reason;
  const bool written = engine::WriteFileAtomically(_file, _text, &reason);
  if (!written) error = _file.string() + ": " + reason;
  _text.clear();
  _text.shrink_to_fit();
  return written;
}

void ReplayWriter::Abandon() {
  StopObserving();
  _recording = false;
  _text.clear();
}

void ReplayWriter::StopObserving() {
  _observer.Disconnect();
  if (_active == this) _active = nullptr;
}

}  // namespace OrvikReplay
