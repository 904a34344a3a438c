#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OrvikDesktop {

// What the game window was asked to do besides being played.
struct DesktopOptions {
  int windowWidth = 540;
  int windowHeight = 960;
  // Write the window's picture here after `afterSeconds` of game time, then exit.
  std::string screenshotFile;
  // Game seconds to run before the screenshot or the exit; negative: no limit.
  double afterSeconds = -1.0;
  // Frames of an autoplayed battle to time; 0: no report.
  int frameReportFrames = 0;
  bool autoplay = false;
  // The random source's seed; unset: one from the clock.
  std::optional<uint32_t> seed;
  // Record the session into this file (until --after, or until the window closes).
  std::string recordFile;
  // Play this recording back instead of a live session, then exit.
  std::string replayFile;
  // Read the settings and the world again when a file of theirs changes.
  bool watch = false;
  bool showHelp = false;

  bool takesScreenshot() const { return !screenshotFile.empty(); }
  bool reportsFrames() const { return frameReportFrames > 0; }
  bool stopsAfterTime() const { return afterSeconds >= 0.0; }
  bool records() const { return !recordFile.empty(); }
  bool replays() const { return !replayFile.empty(); }
  // Runs that check the game rather than let someone play it: they step the
  // game clock by whole frames and ignore focus changes, so they finish alike
  // with or without a display.
  // A replay is one too: its frames and input are the recording's.
  bool isCheckRun() const { return takesScreenshot() || reportsFrames() || stopsAfterTime() || replays(); }
};

struct ParsedDesktopOptions {
  DesktopOptions options;
  std::string error;  // empty when the arguments were good
};

// Reads "--window WxH", "--screenshot FILE", "--after SECONDS",
// "--frame-report N", "--autoplay", "--seed S", "--record FILE",
// "--replay FILE" (values also as
// "--name=value"), "--watch" and "--help".
ParsedDesktopOptions ParseDesktopOptions(const std::vector<std::string>& args);

const char* DesktopUsageText();

}  // namespace OrvikDesktop
