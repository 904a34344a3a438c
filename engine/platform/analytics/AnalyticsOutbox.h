#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The file "analytics-outbox.jsonl" in the persistent data folder, where the
// embedded analytics clients leave one JSON line per call for a later
// uploader to ship. Lines are appended, one write each.
class AnalyticsOutbox {
 public:
  static constexpr std::string_view fileName = "analytics-outbox.jsonl";

  static std::filesystem::path path();
  // Appends the line and a newline. A failure is one warning line in the log;
  // returns whether the line was written.
  static bool Append(std::string_view line);
};

}  // namespace engine
