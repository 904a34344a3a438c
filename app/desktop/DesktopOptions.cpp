/*
 * Turns the argument list into a DesktopOptions value in two stages: a loop reads one option per
 * pass and checks its value strictly, then a closing chain refuses combinations that cannot share
 * a run. The first problem found ends the work with a sentence in `error`, so options returned
 * beside a non-empty error may be only half filled. The two Read helpers write their outputs only
 * once the whole text has proved good, which leaves the defaults in place after a refusal.
 */
#include "app/desktop/DesktopOptions.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/cli/CommandLine.h"

namespace OrvikDesktop {

namespace {

// Larger than any screen; a typo of extra digits is refused.
constexpr uint64_t kMaxWindowSide = 16384;
// The limit also keeps the count well inside the int that frameReportFrames holds.
constexpr uint64_t kMaxReportFrames = 1000000;
// A day of game time is far more than any check needs.
constexpr double kMaxAfterSeconds = 86400.0;

// Fractions and exponents pass, as strtod reads them: "1.5" gives 1.5 and "1e3" gives 1000.
bool ReadSeconds(const std::string& text, double& out) {
  // A sign is refused before parsing because "-0" would otherwise get through: negative zero is
  // not below 0.0.
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The end pointer must reach the end of the text, so "5s" fails with its "s" left over. strtod
  // also reads "nan", which would slip past both range comparisons, hence the isfinite test.
  // Negative values must not get out, since a negative afterSeconds means no limit.
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 || value > kMaxAfterSeconds) {
    return false;
  }
  out = value;
  return true;
}

bool ReadWindowSize(const std::string& text, int& width, int& height) {
  // "1080x1920" splits at index 4 into "1080" and "1920"; a capital X works as well.
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  uint64_t w = 0;
  uint64_t h = 0;
  // Both sides are read into locals first, so a good width beside a bad height changes neither
  // output.
  if (!OrvikCli::ReadWholeNumber(text.substr(0, x), 1, kMaxWindowSide, w) || !OrvikCli::ReadWholeNumber(text.substr(x + 1), 1, kMaxWindowSide, h)) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

// The defaults and ranges are written out by hand here and in the parser's messages. A change to
// DesktopOptions' initialisers or to the limits above has to be repeated in both texts.
const char* DesktopUsageText() {
  return "usage: orvik [--window WxH] [--autoplay] [--seed S]\n"
         "             [--screenshot FILE.png --after SECONDS] [--frame-report N]\n"
         "             [--record FILE [--after SECONDS]]\n"
         "       orvik --replay FILE\n"
         "       orvik --watch [--window WxH] [--autoplay] [--seed S]\n"
         "  --window WxH        window size in points (default 540x960, portrait)\n"
         "  --autoplay          the bot plays: it starts the battles from the menu and steers\n"
         "  --seed S            seed of the random source, 0..4294967295 (default: from the clock)\n"
         "  --screenshot FILE   writes the window's picture as PNG after --after seconds\n"
         "                      of game time (default 0), then exits\n"
         "  --after SECONDS     game time to run before the screenshot or the exit\n"
         "  --frame-report N    times N frames of an autoplayed battle and prints JSON:\n"
         "                      p50Ms, p95Ms, p99Ms, firstFrameMs, interactiveMs; with\n"
         "                      --screenshot the last of them is saved\n"
         "  --record FILE       records the session (seed, settings digest, every frame's\n"
         "                      time step and input) into FILE; with --after it stops\n"
         "                      and exits after that much game time, else when the\n"
         "                      window closes\n"
         "  --replay FILE       plays a recording back in the window, then exits: 0 when\n"
         "                      it reached the recorded state, 1 when not, 2 when the\n"
         "                      file is refused (damaged, or made with other settings);\n"
         "                      a recording cut short (by a crash) plays to its last\n"
         "                      frame, says so and exits with 0\n"
         "  --watch             reads content/settings and content/world again when a\n"
         "                      file there changes, once the game is on the menu: good\n"
         "                      values rebuild the game, a bad edit is shown in a banner\n"
         "                      and the game keeps its values\n"
         "  --help, -h          prints this text\n"
         "Works with SDL_VIDEODRIVER=offscreen and no display. The save is kept in the\n"
         "player's data folder unless ORVIK_DATA_DIR names another, which must exist.\n"
         "Exit code 2 for bad arguments, an output that is not a regular file or is in a\n"
         "missing folder, or content the game cannot start with; 1 when the game fails.\n";
}

// A repeated option overwrites the earlier one, so "--seed 1 --seed 2" leaves 2.
ParsedDesktopOptions ParseDesktopOptions(const std::vector<std::string>& args) {
  ParsedDesktopOptions parsed;
  DesktopOptions& options = parsed.options;
  for (size_t i = 0; i < args.size(); ++i) {
    OrvikCli::Option option = OrvikCli::SplitOption(args[i]);
    const std::string& name = option.name;
    if (name == "--help" || name == "-h") {
      // Reading goes on after this, so a bad argument later in the list still sets `error` beside
      // showHelp.
      options.showHelp = true;
      continue;
    }
    if (name == "--autoplay" || name == "--watch") {
      if (option.hasValue) {
        parsed.error = name + " takes no value";
        return parsed;
      }
      (name == "--autoplay" ? options.autoplay : options.watch) = true;
      continue;
    }
    // This test comes before a value is taken, so an unknown name is reported as such and not as
    // lacking a value. The list must match the branches below: whatever passes here without a
    // branch of its own lands in the final else and is read as a seed.
    if (name != "--window" && name != "--screenshot" && name != "--after" && name != "--frame-report" &&
        name != "--seed" && name != "--record" && name != "--replay") {
      parsed.error = "unknown argument '" + args[i] + "'";
      return parsed;
    }
    // `i` is handed over because a value may be an argument of its own, which the loop must not
    // then read as an option name.
    if (!OrvikCli::TakeValue(args, i, option, parsed.error)) return parsed;
    const std::string& value = option.value;
    uint64_t number = 0;
    if (name == "--window") {
      if (!ReadWindowSize(value, options.windowWidth, options.windowHeight)) {
        parsed.error = "--window takes WIDTHxHEIGHT, each 1 to 16384, such as 1080x1920; not '" + value + "'";
        return parsed;
      }
    } else if (name == "--screenshot") {
      // An empty name has to be an error: takesScreenshot() tests for emptiness, so the request
      // would otherwise vanish silently.
      if (value.empty()) {
        parsed.error = "--screenshot needs a file name";
        return parsed;
      }
      options.screenshotFile = value;
    } else if (name == "--record" || name == "--replay") {
      if (value.empty()) {
        parsed.error = name + " needs a file name";
        return parsed;
      }
      (name == "--record" ? options.recordFile : options.replayFile) = value;
    } else if (name == "--after") {
      if (!ReadSeconds(value, options.afterSeconds)) {
        parsed.error = "--after takes seconds of game time from 0 to 86400, not '" + value + "'";
        return parsed;
      }
    } else if (name == "--frame-report") {
      if (!OrvikCli::ReadWholeNumber(value, 1, kMaxReportFrames, number)) {
        parsed.error = "--frame-report takes a number of frames from 1 to 1000000, not '" + value + "'";
        return parsed;
      }
      options.frameReportFrames = static_cast<int>(number);
    } else {
      // Zero is a valid seed; the optional, not the number, tells whether one was given.
      if (!OrvikCli::ReadWholeNumber(value, 0, std::numeric_limits<uint32_t>::max(), number)) {
        parsed.error = "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
        return parsed;
      }
      options.seed = static_cast<uint32_t>(number);
    }
  }
  // These checks wait until the loop is done, so the order of the arguments does not matter.
  // `options.seed` tests for presence, so "--replay FILE --seed 0" is refused too. Only the first
  // conflict that matches is reported.
  if (options.replays() && (options.records() || options.autoplay || options.seed || options.reportsFrames() ||
                            options.stopsAfterTime() || options.takesScreenshot())) {
    parsed.error = "--replay takes its seed, window and frames from the file; give it alone";
  } else if (options.watch && (options.records() || options.replays())) {
    parsed.error = "--watch changes the settings while the game runs; a recording needs them fixed: give one of them";
  } else if (options.records() && options.reportsFrames()) {
    parsed.error = "--frame-report and --record are separate runs; give one of them";
  } else if (options.reportsFrames() && options.stopsAfterTime()) {
    // The two would set rival ends for one run, a frame count and a game time.
    parsed.error = "--frame-report ends after its frames; give it without --after";
  } else if (options.takesScreenshot() && !options.reportsFrames() && !options.stopsAfterTime()) {
    // A lone --screenshot moves afterSeconds from -1 to 0, which makes stopsAfterTime() true. With
    // --frame-report it stays negative, because there the frame count decides when the picture is
    // taken.
    options.afterSeconds = 0.0;
  }
  return parsed;
}

}  // namespace OrvikDesktop
