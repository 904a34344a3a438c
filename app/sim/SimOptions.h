#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OrvikSim {

// What the simulator was asked to do: a plain run of `frames` frames, one of
// the two world modes (setup cycles, map), battles played by the autopilot,
// or a recording or a replay.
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
  // Where to record a headless session, and its game time; empty when not asked.
  std::string recordFile;
  double recordSeconds = 30.0;
  // The replay to play back; empty when not asked.
  std::string replayFile;
  bool showHelp = false;
  // Print the settings reference (Markdown) and stop.
  bool printSettingsReference = false;

  bool runsSetupCycles() const { return setupCycles >= 0; }
  bool writesMap() const { return !mapFile.empty(); }
  bool playsBattles() const { return battles >= 0; }
  bool records() const { return !recordFile.empty(); }
  bool replays() const { return !replayFile.empty(); }
};

// The result of reading the command line: options, or an error to print with
// the usage text.
struct ParsedOptions {
  SimOptions options;
  std::string error;  // empty when the arguments were good
};

// Reads "--frames N", "--seed S", "--setup-cycles N", "--map FILE",
// "--battles N", "--skill X", "--record FILE", "--seconds S", "--replay FILE"
// (each also as "--name=value"), "--settings-reference" (alone) and "--help". The modes exclude each other
// and a frame count; a skill needs battles or a recording; a replay takes
// nothing else.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace OrvikSim
