/*
 * Checks that a string is an acceptable web address and, if so, passes it unchanged to the
 * injected launcher. OpenURL runs the check first, so a refused address never reaches the
 * launcher, and each failure logs its own warning and returns false.
 */
#include "engine/platform/UrlOpener.h"

#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The prefix must be in lower case, since just the text is folded. The cast keeps bytes above 0x7F
// from reaching tolower as negative values, which is undefined.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  constexpr std::size_t maxLength = 2048;
  if (url.empty() || url.size() > maxLength) return false;
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;  // blanks and control characters
  }
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  // A host must follow: something before the first '/', '?' or '#', and not
  // just user information or a port.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  std::string_view host = authority.substr(authority.find('@') == std::string_view::npos ? 0 : authority.find('@') + 1);
  host = host.substr(0, host.find(':'));
  return !host.empty();
}

bool WebUrlOpener::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Refused to open \"" + Log::Escape(url) + "\": only http and https addresses are opened");
    return false;
  }
  if (!_launch) {
    Log::Warning("Could not open the address " + Log::Escape(url) + ": this platform has no browser");
    return false;
  }
  if (!_launch(url)) {
    Log::Warning("Could not open the address " + Log::Escape(url));
    return false;
  }
  return true;
}

}  // namespace engine
