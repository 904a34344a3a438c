/*
 * Routes each log line either to the innermost live LogCapture or to standard error. Captures form
 * a stack linked through _outer, with activeCapture as its top. The print level filters only
 * printed lines, because Write looks for a capture first.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* activeCapture = nullptr;
LogLevel currentPrintLevel = LogLevel::Info;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (activeCapture != nullptr) {
    activeCapture->_lines.push_back(LogLine{level, std::string(text)});
    return;
  }
  if (level < currentPrintLevel) return;
  // The precision argument is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::SetPrintLevel(LogLevel level) { currentPrintLevel = level; }

LogLevel Log::printLevel() { return currentPrintLevel; }

bool Log::Enabled(LogLevel level) { return activeCapture != nullptr || level >= currentPrintLevel; }

std::string Log::Escape(std::string_view text, std::size_t maxLength) {
  static constexpr char hexDigits[] = "0123456789abcdef";
  std::string escaped;
  // The limit counts input bytes, so the result can be longer: up to four characters per byte,
  // plus the dots.
  const std::size_t kept = text.size() < maxLength ? text.size() : maxLength;
  escaped.reserve(kept + 3);
  for (std::size_t i = 0; i < kept; ++i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could become negative and
    // give a bad digit index.
    const auto byte = static_cast<unsigned char>(text[i]);
    switch (byte) {
      case '\n': escaped += "\\n"; continue;
      case '\r': escaped += "\\r"; continue;
      case '\t': escaped += "\\t"; continue;
      // Doubled so that a backslash followed by n in the text stays distinct from an escaped
      // newline.
      case '\\': escaped += "\\\\"; continue;
      default: break;
    }
    if (byte < 0x20 || byte >= 0x7f) {
      escaped += "\\x";
      escaped += hexDigits[byte >> 4];
      escaped += hexDigits[byte & 0x0f];
    } else {
      escaped += static_cast<char>(byte);
    }
  }
  if (kept < text.size()) escaped += "...";
  return escaped;
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

LogCapture::LogCapture() : _outer(activeCapture) { activeCapture = this; }

// Restores the enclosing capture, so nested captures must end in reverse order of creation.
LogCapture::~LogCapture() { activeCapture = _outer; }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> texts;
  for (const LogLine& line : _lines) {
    if (line.level == level) texts.push_back(line.text);
  }
  return texts;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const LogLine& line : _lines) {
    // Compares the whole text, not a part of it.
    if (line.level == level && line.text == text) return true;
  }
  return false;
}

}  // namespace engine
