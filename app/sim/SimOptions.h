#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OrvikSim {

// What the simulator was asked to do: a plain run of `frames` frames, one of
// the two world modes (setup cycles, map), or battles played by the autopilot.
struct SimOptions {
  int frames = 600;
  uint32_t seed = 1;
  // Battles to prepare and clean up after the warm-up; -1 when not asked.
  int setupCycles = -1;
  // Where to write the top-down map of a prepared battle; empty when not asked.
  std::string mapFile;
  // Whole battles the autopilot plays after the warm-up; -1 when not asked.
  int battles = -1;
  // How well the autopilot plays, 0 to 1.
  float skill = 0.6f;
  bool skillGiven = false;
  bool showHelp = false;

  bool runsSetupCycles() const { return setupCycles >= 0; }
  bool writesMap() const { return !mapFile.empty(); }
  bool playsBattles() const { return battles >= 0; }
};

// The result of reading the command line: options, or an error to print with
// the usage text.
struct ParsedOptions {
  SimOptions options;
  std::string error;  // empty when the arguments were good
};

// Reads "--frames N", "--seed S", "--setup-cycles N", "--map FILE",
// "--battles N", "--skill X" (each also as "--name=value") and "--help".
// The three modes exclude each other and a frame count; a skill needs battles.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace OrvikSim
