#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace engine {

// The file "analytics-outbox.jsonl" in the persistent data folder, where the
// embedded analytics clients leave one JSON line per call for a later
// uploader to ship. Every line in it is whole: a record is written with its
// newline in one call, and a write cut short is undone.
class AnalyticsOutbox {
 public:
  static constexpr std::string_view fileName = "analytics-outbox.jsonl";
  static constexpr std::size_t defaultMaxBytes = 4u << 20;

  static std::filesystem::path path();
  // Appends the line and a newline. A failure is one warning line in the log;
  // returns whether the line was written. The file is opened without
  // following a link and only a regular file with no other name (one link)
  // is written (owner-only, 0600). When the record would take the file past
  // maxBytes() (its size is checked before anything is read), the oldest
  // whole lines are dropped until it fits in three quarters of the limit,
  // with one warning. A line left without its newline (an earlier write cut
  // short) is cut off first, with a warning, so the new record never glues
  // onto it. A record larger than three quarters of the limit is dropped with
  // a warning. Nothing is dropped without a line in the log.
  static bool Append(std::string_view line);

  // The size limit of the file; 0 puts the default back.
  static std::size_t maxBytes();
  static void SetMaxBytes(std::size_t bytes);
};

}  // namespace engine
