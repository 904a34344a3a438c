#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OrvikSim {

// What the simulator was asked to do.
struct SimOptions {
  int frames = 600;
  uint32_t seed = 1;
  bool showHelp = false;
};

// The result of reading the command line: options, or an error to print with
// the usage text.
struct ParsedOptions {
  SimOptions options;
  std::string error;  // empty when the arguments were good
};

// Reads "--frames N", "--seed S" (also "--frames=N") and "--help".
ParsedOptions ParseOptions(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace OrvikSim
