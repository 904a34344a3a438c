#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/replay/ReplayFile.h"

namespace OrvikReplay {

struct ReplayRead {
  Replay replay;
  // Empty when the file was read whole and sound; else why it is refused,
  // naming the file and the line ("r.replay: line 7: dt: expected a number
  // of seconds"). Nothing of a refused file is used.
  std::string error;

  bool ok() const { return error.empty(); }
};

// Reads and checks a replay file: the header (format, version, seed,
// digest, screen, start files), every frame in order (index, time step,
// screen, sent game events, input events with finite, bounded values) and the
// end line, whose frame count must match. Every line is strict JSON, nested
// at most 64 levels. A file that ends before its end line (a recording
// stopped by a crash) is read up to its last whole line, `cutShort` set. A
// missing, damaged or oversized file, or one cut within its header, is
// refused with a clear error; nothing throws.
ReplayRead ReadReplay(const std::filesystem::path& file);
// The same for text in memory; `name` names it in messages.
ReplayRead ParseReplay(std::string_view text, const std::string& name);

}  // namespace OrvikReplay
