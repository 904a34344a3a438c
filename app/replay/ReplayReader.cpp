/*
 * Turns the text of a replay file into a Replay, or into one error line that names the file and
 * the line at fault. ReadReplay loads the bytes and hands them to ParseReplay, which walks the
 * lines and gives each to the header, frame or end parser. Those parsers check every value before
 * storing it and throw a Fault at the first one that does not fit. ParseReplay catches the Fault,
 * so callers see it only as text in ReplayRead.
 */
#include "app/replay/ReplayReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "app/replay/Base64.h"
#include "app/replay/ReplayState.h"
#include "app/replay/SettingsDigest.h"
#include "engine/platform/AtomicFile.h"
#include "engine/serialization/StrictJson.h"

namespace OrvikReplay {

namespace {

using nlohmann::json;

constexpr size_t maxVersionLength = 64;

// A fault in one line; the reader adds the file and line number.
struct Fault {
  std::string text;
};

// Throws when the key is absent, so callers can use the result without a check. The reference
// points into `object` and must not outlive it.
const json& Field(const json& object, const std::string& key) {
  const auto it = object.find(key);
  if (it == object.end()) throw Fault{key + ": missing"};
  return *it;
}

// Refuses keys outside the given set, so a misspelt optional field such as "inptu" is reported
// instead of being silently skipped.
void OnlyKeys(const json& object, const std::set<std::string>& keys, const char* what) {
  for (const auto& [key, value] : object.items()) {
    if (keys.count(key) == 0) throw Fault{key + ": not a field of " + what};
  }
}

int64_t Integer(const json& value, const std::string& what, int64_t min, int64_t max) {
  if (!value.is_number_integer()) throw Fault{what + ": expected a whole number"};
  // Large unsigned values are refused before the cast below, which would turn them negative:
  // 18446744073709551615 would become -1 and pass as a pointer id. Casting `max` needs it to be
  // non-negative, as it is in every call here.
  if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(max)) {
    throw Fault{what + ": out of range"};
  }
  const int64_t number = value.is_number_unsigned() ? static_cast<int64_t>(value.get<uint64_t>()) : value.get<int64_t>();
  if (number < min || number > max) throw Fault{what + ": out of range"};
  return number;
}

double Number(const json& value, const std::string& what, double min, double max) {
  if (!value.is_number()) throw Fault{what + ": expected a number"};
  const double number = value.get<double>();
  // NaN compares false with both bounds, so the range test alone would let it through.
  if (!std::isfinite(number) || number < min || number > max) throw Fault{what + ": out of range"};
  return number;
}

float Coordinate(const json& value, const std::string& what) {
  // The bound is tested on the double, before the value is narrowed to float.
  return static_cast<float>(Number(value, what, -ReplayFormat::maxCoordinate, ReplayFormat::maxCoordinate));
}

// The lower bound of 1 matters beyond this file: ReplayPlayer::ToScreen divides by the recorded
// height.
ScreenSize Screen(const json& value, const std::string& what) {
  if (!value.is_array() || value.size() != 2) throw Fault{what + ": expected [width, height]"};
  return ScreenSize{static_cast<int>(Integer(value[0], what + " width", 1, ReplayFormat::maxScreenSide)),
                    static_cast<int>(Integer(value[1], what + " height", 1, ReplayFormat::maxScreenSide))};
}

ReplayHeader Header(const json& line) {
  if (!line.is_object()) throw Fault{"expected the header object"};
  // Format and version are checked before OnlyKeys, so a file of another version is reported as
  // that and not as one with an unknown field.
  const json& format = Field(line, "format");
  if (!format.is_string() || format.get<std::string>() != ReplayFormat::name) {
    throw Fault{"not a replay file (no \"format\": \"" + std::string(ReplayFormat::name) + "\")"};
  }
  const int64_t version = Integer(Field(line, "version"), "version", INT32_MIN, INT32_MAX);
  if (version != ReplayFormat::version) {
    throw Fault{"version " + std::to_string(version) + " is not one this build reads (it reads version " +
                std::to_string(ReplayFormat::version) + ")"};
  }
  OnlyKeys(line, {"format", "version", "seed", "clockStart", "settingsDigest", "gameVersion", "screen", "startFiles"},
           "the header");
  ReplayHeader header;
  header.seed = static_cast<uint32_t>(Integer(Field(line, "seed"), "seed", 0, UINT32_MAX));
  header.clockStart = Integer(Field(line, "clockStart"), "clockStart", 0, ReplayFormat::maxClockStart);
  const json& digest = Field(line, "settingsDigest");
  // Only the form of the digest is checked here; ReplayPlayback::Load compares it with the
  // settings in use.
  if (!digest.is_string() || !IsDigestText(digest.get<std::string>())) {
    throw Fault{"settingsDigest: expected \"fnv1a64:\" and 16 hex digits"};
  }
  header.settingsDigest = digest.get<std::string>();
  const json& gameVersion = Field(line, "gameVersion");
  if (!gameVersion.is_string() || gameVersion.get<std::string>().size() > maxVersionLength) {
    throw Fault{"gameVersion: expected a short text"};
  }
  header.gameVersion = gameVersion.get<std::string>();
  header.screen = Screen(Field(line, "screen"), "screen");
  const json& files = Field(line, "startFiles");
  if (!files.is_object()) throw Fault{"startFiles: expected an object"};
  const std::vector<std::string>& names = ReplayFormat::startFileNames();
  for (const auto& [name, encoded] : files.items()) {
    const std::string what = "startFiles." + name;
    // The name must equal one of the fixed names, so one with a path in it, such as "../x", is
    // refused before any start file is written.
    if (std::find(names.begin(), names.end(), name) == names.end()) throw Fault{what + ": not a start file"};
    // Base64 writes each started group of 3 bytes as 4 characters, so 1048576 bytes need (1048576
    // + 2) / 3 * 4 = 1398104 characters. Longer text is refused before it is decoded.
    if (!encoded.is_string() || encoded.get<std::string>().size() > (ReplayFormat::maxStartFileBytes + 2) / 3 * 4) {
      throw Fault{what + ": expected base64 text of at most " + std::to_string(ReplayFormat::maxStartFileBytes) +
                  " bytes"};
    }
    std::optional<std::string> bytes = DecodeBase64(encoded.get<std::string>());
    if (!bytes) throw Fault{what + ": not valid base64"};
    header.startFiles.push_back(StartFile{name, std::move(*bytes)});
  }
  return header;
}

// The first element names the kind, and the kind fixes the exact length of the array: ["lift", 3],
// ["keys", 0.5, -1] or ["move", 120, 340, 0]. Fields that a kind does not carry keep the defaults
// of InputEvent.
InputEvent Event(const json& value, const std::string& what) {
  if (!value.is_array() || value.empty() || !value[0].is_string()) {
    throw Fault{what + ": expected [kind, ...]"};
  }
  const std::optional<InputEvent::Kind> kind = ReplayFormat::KindFromName(value[0].get<std::string>());
  if (!kind) throw Fault{what + ": unknown input kind"};
  InputEvent event;
  event.kind = *kind;
  const auto pointer = [&](const json& id) {
    return static_cast<int>(Integer(id, what + " pointer", INT32_MIN, INT32_MAX));
  };
  switch (*kind) {
    case InputEvent::Kind::Lift:
      if (value.size() != 2) throw Fault{what + ": expected [\"lift\", pointer]"};
      event.pointerId = pointer(value[1]);
      break;
    case InputEvent::Kind::Keys:
      if (value.size() != 3) throw Fault{what + ": expected [\"keys\", x, y]"};
      // The two axes travel in `point`, the same field that holds the screen position for the
      // other kinds.
      event.point = engine::Vector2(Coordinate(value[1], what + " x"), Coordinate(value[2], what + " y"));
      break;
    case InputEvent::Kind::Down:
    case InputEvent::Kind::Move:
    case InputEvent::Kind::Up:
      if (value.size() != 4) throw Fault{what + ": expected [kind, x, y, pointer]"};
      event.point = engine::Vector2(Coordinate(value[1], what + " x"), Coordinate(value[2], what + " y"));
      event.pointerId = pointer(value[3]);
      break;
  }
  return event;
}

// `index` is the number of frames read so far, so frames count up from 0 without gaps: after two
// frames the next line must have "f": 2. The fields "screen", "send" and "input" are optional, and
// leaving one out means no change or no events.
ReplayFrame Frame(const json& line, int index) {
  if (!line.is_object()) throw Fault{"expected a frame object"};
  OnlyKeys(line, {"f", "dt", "screen", "send", "input"}, "a frame");
  const int64_t number = Integer(Field(line, "f"), "f", 0, INT32_MAX);
  if (number != index) {
    throw Fault{"frame " + std::to_string(number) + " where frame " + std::to_string(index) +
                " belongs (a line is missing or out of order)"};
  }
  ReplayFrame frame;
  frame.deltaTime = Number(Field(line, "dt"), "dt", 0.0, ReplayFormat::maxDeltaTime);
  if (const auto it = line.find("screen"); it != line.end()) frame.screen = Screen(*it, "screen");
  if (const auto it = line.find("send"); it != line.end()) {
    if (!it->is_array() || it->size() > ReplayFormat::maxSentEventsPerFrame) {
      throw Fault{"send: expected a list of at most " + std::to_string(ReplayFormat::maxSentEventsPerFrame) +
                  " game event"};
    }
    for (const json& name : *it) {
      const std::optional<Orvik::GameEventType> type =
          name.is_string() ? ReplayFormat::GameEventFromName(name.get<std::string>()) : std::nullopt;
      // A list element that is not a string ends up here as well. The quoted value is cut to 60
      // bytes to bound the message.
      if (!type) throw Fault{"send: " + name.dump().substr(0, 60) + " is not a game event"};
      if (!ReplayFormat::IsPlayerSend(*type)) {
        throw Fault{"send: " + name.dump() + " is not a game event a player's tap sends (a replay carries only input "
                    "and the battle button's PrepareForBattle)"};
      }
      frame.sentEvents.push_back(*type);
    }
  }
  if (const auto it = line.find("input"); it != line.end()) {
    if (!it->is_array() || it->size() > ReplayFormat::maxEventsPerFrame) {
      throw Fault{"input: expected a list of at most " + std::to_string(ReplayFormat::maxEventsPerFrame) +
                  " events"};
    }
    for (size_t i = 0; i < it->size(); ++i) frame.input.push_back(Event((*it)[i], "input[" + std::to_string(i) + "]"));
  }
  return frame;
}

// The end line; its frame count must be the frames read.
json End(const json& line, int frames) {
  if (!line.is_object()) throw Fault{"expected the end object"};
  OnlyKeys(line, {"end"}, "the end line");
  const json& end = Field(line, "end");
  if (!end.is_object()) throw Fault{"end: expected an object"};
  OnlyKeys(end, {"frames", "state"}, "the end line");
  const int64_t count = Integer(Field(end, "frames"), "end.frames", 0, INT32_MAX);
  // Frame numbers reveal a gap in the middle, but frames lost just before the end line leave the
  // numbering intact; only this count shows them.
  if (count != frames) {
    throw Fault{"end.frames: the recording ended after " + std::to_string(count) + " frames, but " +
                std::to_string(frames) + " are in the file"};
  }
  const json& state = Field(end, "state");
  // An empty result means the state is sound; otherwise the text continues the "end.state." path
  // in the message.
  const std::string fault = CheckReplayState(state);
  if (!fault.empty()) throw Fault{"end.state." + fault};
  return state;
}

}  // namespace

// Reads line by line: the first line is the header, a line with an "end" key closes the recording,
// and the others are frames. No line may follow the end line.
ReplayRead ParseReplay(std::string_view text, const std::string& name) {
  ReplayRead read;
  size_t lineNumber = 0;
  size_t at = 0;
  bool ended = false;
  try {
    while (at < text.size()) {
      ++lineNumber;
      // A last line without its newline counts as unfinished even when its text looks complete. A
      // header, two whole frames and then {"f":2, give two frames with `cutShort` set.
      const size_t newline = text.find('\n', at);
      if (newline == std::string_view::npos) {
        // The line being written when the recording stopped: left out.
        if (lineNumber == 1) throw Fault{"the file is cut short (its header line is incomplete)"};
        if (ended) throw Fault{"text after the end line"};
        break;
      }
      const std::string_view lineText = text.substr(at, newline - at);
      // Moving past the newline first means that a newline at the very end of the text ends the
      // loop and is not taken for an empty line.
      at = newline + 1;
      if (ended) throw Fault{"text after the end line"};
      if (lineText.empty()) throw Fault{"an empty line"};
      engine::StrictJson parsed = engine::StrictJson::Parse(lineText);
      if (!parsed.error.empty()) throw Fault{parsed.error};
      const json& line = parsed.value;
      if (lineNumber == 1) {
        read.replay.header = Header(line);
      } else if (line.is_object() && line.contains("end")) {
        read.replay.endState = End(line, static_cast<int>(read.replay.frames.size()));
        ended = true;
      } else {
        read.replay.frames.push_back(Frame(line, static_cast<int>(read.replay.frames.size())));
      }
    }
    if (lineNumber == 0) throw Fault{"the file is empty"};
    read.replay.cutShort = !ended;
  } catch (const Fault& fault) {
    // Drops the header and frames already stored, so a refused file leaves a default Replay beside
    // its error.
    read.replay = Replay{};
    read.error = name + ": line " + std::to_string(lineNumber == 0 ? 1 : lineNumber) + ": " + fault.text;
  }
  return read;
}

ReplayRead ReadReplay(const std::filesystem::path& file) {
  std::string reason;
  // The size limit goes to the file reader, so an oversized file is refused before any line is
  // parsed.
  const auto bytes = engine::ReadWholeFile(file, ReplayFormat::maxFileBytes, &reason);
  if (!bytes) {
    ReplayRead read;
    read.error = file.string() + ": cannot be read as a replay (" + reason + ")";
    return read;
  }
  return ParseReplay(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file.string());
}

}  // namespace OrvikReplay
