#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OrvikSim {

// What the simulator was asked to do: a plain run of `frames` frames, or
// one of the two world modes (setup cycles, map).
struct SimOptions {
  int frames = 600;
  uint32_t seed = 1;
  // Battles to prepare and clean up after the warm-up; -1 when not asked.
  int setupCycles = -1;
  // Where to write the top-down map of a prepared battle; empty when not asked.
  std::string mapFile;
  bool showHelp = false;

  bool runsSetupCycles() const { return setupCycles >= 0; }
  bool writesMap() const { return !mapFile.empty(); }
};

// The result of reading the command line: options, or an error to print with
// the usage text.
struct ParsedOptions {
  SimOptions options;
  std::string error;  // empty when the arguments were good
};

// Reads "--frames N", "--seed S", "--setup-cycles N", "--map FILE" (each
// also as "--name=value") and "--help". The two world modes exclude each
// other and a frame count.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace OrvikSim
