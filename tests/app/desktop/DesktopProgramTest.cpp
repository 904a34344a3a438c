// The built `orvik` as a person runs it for checks: offscreen, no display.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/desktop/ProgramRunner.h"
#include "tests/app/replay/ContentCopy.h"

#ifdef ORVIK_DESKTOP_PATH

namespace {

using OrvikDesktopTest::ProgramRun;
using OrvikDesktopTest::ReadFile;

using DesktopProgramTest = OrvikDesktopTest::ProgramTest;

// Width and height from a PNG file's header, or zeros when it is none.
std::pair<uint32_t, uint32_t> PngSize(const std::string& bytes) {
  // The size sits in the first chunk: 8 signature bytes, 4 of chunk length, the type IHDR at 12,
  // the width at 16 and the height at 20. The last byte read is number 23, hence the minimum of
  // 24.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
  const auto word = [&](size_t at) {
    // PNG stores numbers with the high byte first. Going through uint8_t matters where char is
    // signed: a width of 180 ends in byte 0xB4, which would otherwise widen to 0xFFFFFFB4. A
    // height of 320 is the bytes 0, 0, 1, 64, that is 256 + 64.
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
  };
  return {word(16), word(20)};
}

TEST_F(DesktopProgramTest, AScreenshotIsAPictureOfTheWindowAfterTheGameTimeAsked) {
  const std::filesystem::path shot = folder / "menu.png";
  const ProgramRun run = Start({"--window", "180x320", "--screenshot", shot.string(), "--after", "0.5"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Something other than a PNG gives zeros from PngSize and fails here as well.
  EXPECT_EQ(PngSize(ReadFile(shot)), std::make_pair(180u, 320u));
  EXPECT_NE(run.err.find("after 0.5"), std::string::npos) << run.err;
}

TEST_F(DesktopProgramTest, TheFrameReportTimesABattleAndPrintsItsFigures) {
  const ProgramRun run = Start({"--window", "180x320", "--frame-report", "5", "--seed", "4"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The false turns off exceptions: text that is not JSON gives a discarded value, which fails the
  // is_object check and prints the output. Standard output must therefore hold the report and
  // nothing else, with messages going to the error stream.
  const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_TRUE(report.is_object()) << run.out;
  EXPECT_EQ(report["frames"], 5);
  for (const char* key : {"p50Ms", "p95Ms", "p99Ms", "firstFrameMs", "interactiveMs"}) {
    // Has to stop the test, because indexing a missing key would insert a null, and reading that
    // as a double throws.
    ASSERT_TRUE(report.contains(key)) << key;
    EXPECT_GT(report[key].get<double>(), 0.0) << key;
  }
  // Percentiles of the same frames can only rise, but with five frames two of them may be equal,
  // so equality is allowed.
  EXPECT_LE(report["p50Ms"].get<double>(), report["p95Ms"].get<double>());
  EXPECT_LE(report["p95Ms"].get<double>(), report["p99Ms"].get<double>());
  // The menu takes taps only after its first picture.
  EXPECT_GT(report["interactiveMs"].get<double>(), report["firstFrameMs"].get<double>());
}

TEST_F(DesktopProgramTest, BadArgumentsAreRefusedClearly) {
  const ProgramRun bad = Start({"--window", "wide"});
  // Code 2 stands for a refused start, both for bad arguments and for a replay whose settings
  // differ.
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("--window takes WIDTHxHEIGHT"), std::string::npos) << bad.err;
  const ProgramRun unknown = Start({"--fullscreen"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("unknown argument '--fullscreen'"), std::string::npos) << unknown.err;
}

TEST_F(DesktopProgramTest, AnAutoplayedTimedRunEndsWithItsPicture) {
  const std::filesystem::path shot = folder / "autoplay.png";
  // Autoplay sets no end of its own; --after is what lets this run finish and Start return.
  const ProgramRun run = Start({"--window", "180x320", "--autoplay", "--after", "3", "--screenshot", shot.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PngSize(ReadFile(shot)), std::make_pair(180u, 320u));
}

#ifdef ORVIK_SIM_PATH

TEST_F(DesktopProgramTest, AnAutoplayedRecordingReplaysHeadlessToItsState) {
  const std::string file = (folder / "r.replay").string();
  const ProgramRun recorded =
      Start({"--window", "180x320", "--autoplay", "--seed", "5", "--record", file, "--after", "20"});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  ASSERT_TRUE(std::filesystem::exists(file)) << recorded.err;

  // The replay goes to the other program, the simulator, with the file as its only input. It
  // prints the final state as JSON on standard output, which is what the checks below read.
  const ProgramRun headless = StartProgram(ORVIK_SIM_PATH, {"--replay", file});
  ASSERT_EQ(headless.exitCode, 0) << headless.err;
  const nlohmann::json state = nlohmann::json::parse(headless.out, nullptr, false);
  ASSERT_TRUE(state.is_object()) << headless.out;
  // 20 s of whole 1/60 s frames, the loader's first included.
  EXPECT_EQ(state["frames"], 1200);
  // The bot's battle was under way: the player and opponents are on the ground.
  EXPECT_GT(state["characters"].size(), 1u) << headless.out;
}

#endif  // ORVIK_SIM_PATH

// A shorter session than the one above: the window's replay costs as much
// as the recording did, and the battle starts within two seconds.
TEST_F(DesktopProgramTest, AnAutoplayedRecordingReplaysInTheWindowToItsState) {
  const std::string file = (folder / "w.replay").string();
  const ProgramRun recorded =
      Start({"--window", "180x320", "--autoplay", "--seed", "6", "--record", file, "--after", "5"});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;

  // Only the file is passed, since the desktop program refuses --seed or --autoplay beside
  // --replay.
  const ProgramRun windowed = Start({"--replay", file});
  ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
  const nlohmann::json state = nlohmann::json::parse(windowed.out, nullptr, false);
  ASSERT_TRUE(state.is_object()) << windowed.out;
  // 5 s at 60 frames a second.
  EXPECT_EQ(state["frames"], 300);
  EXPECT_GT(state["characters"].size(), 1u) << windowed.out;
}

TEST_F(DesktopProgramTest, AReplayMadeWithOtherSettingsIsRefused) {
  const std::string file = (folder / "short.replay").string();
  const ProgramRun recorded = Start({"--window", "180x320", "--record", file, "--after", "0.5"});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;

  // The settings are changed in a copy inside the test's folder, so the content used by other runs
  // stays as it is.
  const std::filesystem::path content = OrvikReplayTest::CopyContent(folder);
  const std::filesystem::path game = content / "settings" / "GameSettings.json";
  nlohmann::json settings = OrvikReplayTest::ReadJson(game);
  // Half a second of recording does not reach the end of a battle, so this change could hardly
  // show in the play itself. The refusal has to come from comparing the settings.
  settings["postBattleTime"] = settings["postBattleTime"].get<double>() + 1.0;
  OrvikReplayTest::WriteText(game, settings.dump(2));

  // The variable points this one run at the changed copy; the last run below goes without it and
  // finds the usual content.
  const ProgramRun refused = Start({"--replay", file}, {"ORVIK_CONTENT_DIR=" + content.string()});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("recorded with other settings"), std::string::npos) << refused.err;
  // A refused replay prints no state that a caller could take for a result.
  EXPECT_EQ(refused.out, "");
  // The same file still plays with the settings it was made with.
  EXPECT_EQ(Start({"--replay", file}).exitCode, 0);
}

}  // namespace

#endif  // ORVIK_DESKTOP_PATH
