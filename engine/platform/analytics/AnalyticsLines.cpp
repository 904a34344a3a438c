/*
 * Builds each analytics call as one JSON object on a single line. Head opens the object with the
 * service and call names, the public methods add their own fields and close it, and texts go
 * through Quote, which escapes newlines so that a record can't break across lines. Nothing is
 * stored or written here; callers get the finished string without a line end.
 */
#include "engine/platform/analytics/AnalyticsLines.h"

#include <cstdio>

namespace engine {
namespace {

// Leaves the object open: the caller must append the closing brace, after any further fields, each
// led by a comma.
std::string Head(std::string_view service, std::string_view call) {
  std::string line = "{\"service\":";
  line += AnalyticsLines::Quote(service);
  line += ",\"call\":";
  line += AnalyticsLines::Quote(call);
  return line;
}

// Length of the valid UTF-8 sequence starting at text[i], or 0 if invalid.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  uint32_t minimum = 0;
  uint32_t code = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is invalid; testing this first keeps the loop
  // below from reading past the end.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Rejects overlong forms, values past the Unicode range and surrogates. The bytes E2 82 AC give
  // 0x20AC, which is at least 0x800 and passes; C0 AF gives 0x2F, below the two-byte minimum of
  // 0x80, and fails.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string AnalyticsLines::Quote(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      // Skips just the one bad byte, so a valid character right after it survives: E2 followed by
      // 'A' becomes U+FFFD and then 'A'.
      ++i;
      continue;
    }
    if (length > 1) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
    ++i;
  }
  out += '"';
  return out;
}

std::string AnalyticsLines::Start() { return Head(gameAnalyticsService, "Start") + "}"; }

std::string AnalyticsLines::SetCustomUserDataAttribute(std::string_view key, int32_t value) {
  return Head(gameAnalyticsService, "SetCustomUserDataAttribute") + ",\"key\":" + Quote(key) +
         ",\"value\":" + std::to_string(value) + "}";
}

std::string AnalyticsLines::NewCustomEvent(std::string_view name, const AnalyticsParams& params) {
  std::string line = Head(gameAnalyticsService, "NewCustomEvent") + ",\"name\":" + Quote(name) + ",\"params\":{";
  bool first = true;
  for (const auto& [key, value] : params) {
    if (!first) line += ',';
    first = false;
    line += Quote(key) + ":" + Quote(value);
  }
  return line + "}}";
}

std::string AnalyticsLines::Init() { return Head(appEventsService, "Init") + "}"; }

std::string AnalyticsLines::ActivateApp() { return Head(appEventsService, "ActivateApp") + "}"; }

std::string AnalyticsLines::LogAppEvent(std::string_view name, const std::optional<AppEventParams>& params) {
  std::string line = Head(appEventsService, "LogAppEvent") + ",\"name\":" + Quote(name) + ",\"params\":";
  // Absent parameters are written as null, while a present but empty list gives {}, so the two
  // stay distinguishable.
  if (!params) return line + "null}";
  line += '{';
  bool first = true;
  for (const auto& [key, value] : *params) {
    if (!first) line += ',';
    first = false;
    line += Quote(key) + ":";
    if (const auto* number = std::get_if<int32_t>(&value)) {
      line += std::to_string(*number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      line += Quote(*text);
    } else {
      line += "null";
    }
  }
  return line + "}}";
}

}  // namespace engine
