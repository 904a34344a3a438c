#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;

  bool operator==(const LogLine&) const = default;
};

// The engine's log. Lines go to standard error ("[warning] text"), unless a
// LogCapture is alive, in which case they are recorded for a test to compare.
class Log {
 public:
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Lines below this level are not printed (they are still captured).
  static void SetPrintLevel(LogLevel level);
  static LogLevel printLevel();
  // Whether a line of this level would be printed or captured: lets a hot
  // path skip building a line nobody sees.
  static bool Enabled(LogLevel level);

  static const char* LevelName(LogLevel level);

  // Outside text made safe for one log line: control characters and bytes
  // from 0x7f up are written as escapes (\n, \r, \t, \\, \x1b, ...), and
  // text longer than `maxLength` bytes is cut there and marked with "...".
  static constexpr std::size_t defaultEscapeLength = 200;
  static std::string Escape(std::string_view text, std::size_t maxLength = defaultEscapeLength);
};

// Records every log line written while it is alive (the innermost capture
// wins when several are nested) and keeps them off standard error.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return _lines; }
  // Texts of the lines at exactly this level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear() { _lines.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> _lines;
  LogCapture* _outer = nullptr;
};

}  // namespace engine
