#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses JSON text strictly, for every file and record the program reads from
// outside. Stricter than the plain parser, which keeps the last of two equal
// keys without a word, throws on a number too large for a double and follows
// nesting as deep as the text goes (deep enough to overflow the stack of any
// recursive reader or writer later): all three are faults here, named by their
// field ("metas[2].name").
struct StrictJson {
  // Deeper than any file or record of the game needs, far below what a
  // recursive walk of the value can take.
  static constexpr std::size_t kDefaultMaxDepth = 64;

  nlohmann::json value;
  // Empty when the text parsed; else the fault, e.g.
  // `field "radius": the number 1e400 is out of range`, `field "send[0]": nested
  // deeper than 64 levels` or `not valid JSON (...)`.
  std::string error;

  static StrictJson Parse(std::string_view text, std::size_t maxDepth = kDefaultMaxDepth);
};

}  // namespace engine
