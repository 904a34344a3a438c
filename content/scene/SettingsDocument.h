#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Orvik {

// Parses the text of one settings file. Stricter than the plain parser, which
// keeps the last of two equal keys without a word and throws on a number too
// large for a double: both are faults here, named by their field ("metas[2].name").
struct SettingsDocument {
  nlohmann::json value;
  // Empty when the text parsed; else the fault, e.g.
  // `field "radius": the number 1e400 is out of range` or `not valid JSON (...)`.
  std::string error;

  static SettingsDocument Parse(std::string_view text);
};

}  // namespace Orvik
