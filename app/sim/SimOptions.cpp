/*
 * Turns the command line into a ParsedOptions and holds the help text. ParseOptions first walks
 * the arguments, checking each value by itself and stopping at the first bad one, and then checks
 * the combination, since a conflict can only be judged once every argument has been read. Problems
 * are returned as text in `error`, and options read before the problem stay filled in, so a caller
 * has to look at `error` before using them.
 */
#include "app/sim/SimOptions.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "app/cli/CommandLine.h"

namespace OrvikSim {

namespace {

// More battles than any check needs; a typo of extra digits is refused.
constexpr uint64_t maxSetupCycles = 1000000;
// This limit and maxSetupCycles must fit an int, because ParseOptions casts the accepted numbers
// to int.
constexpr uint64_t maxBattles = 100000;

// A decimal fraction from 0 to 1 ("0", "1", "0.75", ".5"), nothing else.
bool ReadSkill(const std::string& text, float& out) {
  // The length limit counts the point too: "0.1234567890" has 12 characters and is the longest
  // form with a leading zero that passes.
  if (text.empty() || text.size() > 12) return false;
  bool point = false;
  bool digit = false;
  for (char c : text) {
    // A second point fails this test and ends in the refusal below, so "0.5.1" is not read as 0.5.
    // Signs, exponents, "inf" and "nan" are refused there too, before strtod could accept them.
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else {
      return false;
    }
  }
  // Catches "." alone, which has no digit for strtod to read.
  if (!digit) return false;
  const double value = std::strtod(text.c_str(), nullptr);
  // Values such as "1.5" get this far and are refused here; `out` is written only on success.
  if (!(value >= 0.0 && value <= 1.0)) return false;
  out = static_cast<float>(value);
  return true;
}

// A recording of a day of game time is more than any check needs.
constexpr double maxRecordSeconds = 86400.0;

// A decimal number of seconds in (0, max], nothing else around it.
bool ReadSeconds(const std::string& text, double max, double& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  double value = 0.0;
  const char* end = text.data() + text.size();
  // The fixed format stops at an exponent: for "1e3" ptr is left at the 'e', short of `end`, and
  // the text is refused.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // `!(value > 0.0)` also refuses NaN, which from_chars can read from "nan"; "inf" fails the
  // comparison with `max`.
  if (ec != std::errc() || ptr != end || !(value > 0.0) || value > max) return false;
  out = value;
  return true;
}


}  // namespace

// The limits are written out by hand here and in ParseOptions' messages: 1000000, 100000 and 86400
// have to follow maxSetupCycles, maxBattles and maxRecordSeconds.
const char* UsageText() {
  return "usage: orvik-sim [--frames N] [--seed S]\n"
         "       orvik-sim --setup-cycles N [--seed S]\n"
         "       orvik-sim --map FILE.png [--seed S]\n"
         "       orvik-sim --battles N [--seed S] [--skill X]\n"
         "       orvik-sim --record FILE [--seconds S] [--seed S] [--skill X]\n"
         "       orvik-sim --replay FILE\n"
         "       orvik-sim --settings-reference\n"
         "  --frames N        frames to run on the fixed 1/60 s clock (default 600); prints\n"
         "                    one JSON object with the world after the warm-up\n"
         "  --seed S          seed of the random source, 0..4294967295 (default 1)\n"
         "  --setup-cycles N  after the warm-up, prepares and cleans up N battles (up to\n"
         "                    1000000); prints one JSON line with the scene-object count\n"
         "                    after the warm-up and one after each cycle\n"
         "  --map FILE.png    after the warm-up, prepares a battle and writes its top-down\n"
         "                    map (1024 x 1024 pixels); prints one JSON object\n"
         "  --battles N       after the warm-up, the autopilot plays N whole battles (1 to\n"
         "                    100000) through the interface, tapping the battle, no-thanks\n"
         "                    and card buttons; prints one JSON line per battle and a\n"
         "                    summary line\n"
         "  --skill X         how well the autopilot plays, 0 to 1 (default 0.6), in\n"
         "                    battles and recordings\n"
         "  --record FILE     records a session of at most S seconds of game time\n"
         "                    (default 30, up to 86400): the warm-up, a tap on the battle\n"
         "                    button, then one battle played by the autopilot, until it\n"
         "                    ends for the player;\n"
         "                    writes the replay file as it goes (with the data folder's\n"
         "                    save and preferences as they were) and prints the end state\n"
         "                    as one JSON line\n"
         "  --replay FILE     plays a replay file back on a fresh data folder holding the\n"
         "                    recording's save and preferences (ORVIK_DATA_DIR is not\n"
         "                    used), prints the state reached as one JSON line; exit code\n"
         "                    0 when it is the recorded state, 1 when not, 2 when the file\n"
         "                    is refused (damaged, or recorded with other settings); a\n"
         "                    recording cut short (by a crash or a stop) plays to its last\n"
         "                    frame, says so on standard error and exits with 0\n"
         "  --settings-reference  prints the reference of every settings and world file\n"
         "                    (Markdown: each field's meaning, unit, type, range and\n"
         "                    default), as in docs/SETTINGS.md\n"
         "  --help, -h        prints this text\n"
         "Log lines go to standard error. Exit code 2 for bad arguments, an output that is\n"
         "not a regular file or is in a missing folder, or bad settings.\n"
         "The data folder is a fresh temporary folder, removed at the end (also when\n"
         "stopped by SIGINT, SIGTERM or SIGHUP), unless ORVIK_DATA_DIR names an\n"
         "existing folder to use.\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  // These flags record that an option was typed, which its value cannot show: a seed of 1 may be
  // the default or may have been asked for, and --replay refuses only the latter.
  bool framesGiven = false;
  bool seedGiven = false;
  bool secondsGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    OrvikCli::Option option = OrvikCli::SplitOption(args[i]);
    const std::string& name = option.name;
    if (name == "--help" || name == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still sets `error` beside
      // showHelp.
      parsed.options.showHelp = true;
      continue;
    }
    // Compares the whole argument, not just the name, so any text attached to it makes it an
    // unknown argument further down.
    if (args[i] == "--settings-reference") {
      // Being the only argument allowed, it needs no place in the count of modes at the end; even
      // --help beside it is an error.
      if (args.size() != 1) {
        parsed.error = "--settings-reference takes no value and nothing else";
        return parsed;
      }
      parsed.options.printSettingsReference = true;
      continue;
    }
    // Names are checked before a value is taken, so a mistyped option is reported as unknown and
    // not as lacking a value. A new option with a value needs a place in this list and its own
    // branch below, or the last branch would treat it as --map.
    if (name != "--frames" && name != "--seed" && name != "--setup-cycles" && name != "--map" &&
        name != "--battles" && name != "--skill" && name != "--record" && name != "--seconds" &&
        name != "--replay") {
      parsed.error = "unknown argument '" + args[i] + "'";
      return parsed;
    }
    if (!OrvikCli::TakeValue(args, i, option, parsed.error)) return parsed;
    const std::string& value = option.value;
    uint64_t number = 0;
    if (name == "--frames") {
      // The upper limit is int's largest value, so the cast below keeps the number as typed.
      if (!OrvikCli::ReadWholeNumber(value, 0, static_cast<uint64_t>(std::numeric_limits<int>::max()), number)) {
        parsed.error = "--frames takes a whole number of frames, not '" + value + "'";
        return parsed;
      }
      parsed.options.frames = static_cast<int>(number);
      framesGiven = true;
    } else if (name == "--seed") {
      if (!OrvikCli::ReadWholeNumber(value, 0, std::numeric_limits<uint32_t>::max(), number)) {
        parsed.error = "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
        return parsed;
      }
      // A repeated option overwrites the earlier one: "--seed 1 --seed 2" leaves 2.
      parsed.options.seed = static_cast<uint32_t>(number);
      seedGiven = true;
    } else if (name == "--seconds") {
      // ReadSeconds writes straight into the options but only on success, so a refused value
      // leaves the default in place.
      if (!ReadSeconds(value, maxRecordSeconds, parsed.options.recordSeconds)) {
        parsed.error = "--seconds takes a number of seconds above 0, up to 86400, not '" + value + "'";
        return parsed;
      }
      secondsGiven = true;
    } else if (name == "--record" || name == "--replay") {
      if (value.empty()) {
        parsed.error = name + " needs a file name";
        return parsed;
      }
      (name == "--record" ? parsed.options.recordFile : parsed.options.replayFile) = value;
    } else if (name == "--setup-cycles") {
      if (!OrvikCli::ReadWholeNumber(value, 0, maxSetupCycles, number)) {
        parsed.error = "--setup-cycles takes a whole number from 0 to 1000000, not '" + value + "'";
        return parsed;
      }
      parsed.options.setupCycles = static_cast<int>(number);
    } else if (name == "--battles") {
      if (!OrvikCli::ReadWholeNumber(value, 1, maxBattles, number)) {
        parsed.error = "--battles takes a whole number from 1 to 100000, not '" + value + "'";
        return parsed;
      }
      parsed.options.battles = static_cast<int>(number);
    } else if (name == "--skill") {
      if (!ReadSkill(value, parsed.options.skill)) {
        parsed.error = "--skill takes a number from 0 to 1, not '" + value + "'";
        return parsed;
      }
      // Kept in the options and not in a local flag like the other three, so it reaches the caller
      // as well.
      parsed.options.skillGiven = true;
    } else {
      // Only --map is left here, as the list above has turned away other names.
      if (value.empty()) {
        parsed.error = "--map needs a file name";
        return parsed;
      }
      parsed.options.mapFile = value;
    }
  }
  const SimOptions& options = parsed.options;
  // Counts kinds of run, not arguments: "--map a.png --battles 3" gives 2 and is refused, while
  // --map given twice counts once.
  const int modes = (options.runsSetupCycles() ? 1 : 0) + (options.writesMap() ? 1 : 0) +
                    (options.playsBattles() ? 1 : 0) + (options.records() ? 1 : 0) + (options.replays() ? 1 : 0);
  if (modes > 1) {
    parsed.error = "--setup-cycles, --map, --battles, --record and --replay are separate runs; give one of them";
  } else if (options.replays() && (framesGiven || seedGiven || options.skillGiven)) {
    // This test comes before the one for --frames, so "--replay f --frames 10" gets the message
    // about the replay file.
    parsed.error = "--replay takes its seed and frames from the file; give it alone";
  } else if (framesGiven && modes > 0) {
    parsed.error = "--frames is for the plain run; --setup-cycles, --map and --battles run until they are done, "
                   "--record for --seconds";
  } else if (secondsGiven && !options.records()) {
    // Also reached by --replay with --seconds, which the replay test above does not look at.
    parsed.error = "--seconds is the length of a recording; give it with --record";
  } else if (options.skillGiven && !options.playsBattles() && !options.records()) {
    // A plain run, --setup-cycles and --map end up here when given --skill; --replay with it was
    // refused earlier.
    parsed.error = "--skill is for --battles and --record";
  }
  return parsed;
}

}  // namespace OrvikSim
