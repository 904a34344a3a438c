/*
 * Pins down how command-line words become the desktop program's options. Each test hands
 * ParseDesktopOptions a list of arguments and gets back the options together with an error text.
 * An empty error means the arguments were accepted, so the tests assert that before they read a
 * field. Accepted lines are also checked for isCheckRun, which tells a run made for a check from a
 * session a person plays or watches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/DesktopOptions.h"

namespace {

using OrvikDesktop::ParseDesktopOptions;

TEST(DesktopOptionsTest, ReadsEveryOptionInBothSpellings) {
  // Mixes a value given as the next argument with one joined by an equals sign in a single line,
  // so a parser that steps one argument too far or too short misreads what follows.
  const auto parsed = ParseDesktopOptions(
      {"--window", "1080x1920", "--screenshot=shot.png", "--after", "2.5", "--seed=7"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.windowWidth, 1080);
  EXPECT_EQ(parsed.options.windowHeight, 1920);
  EXPECT_EQ(parsed.options.screenshotFile, "shot.png");
  EXPECT_DOUBLE_EQ(parsed.options.afterSeconds, 2.5);
  EXPECT_EQ(parsed.options.seed, 7u);
  EXPECT_TRUE(parsed.options.isCheckRun());
}

TEST(DesktopOptionsTest, APlainStartIsAPortraitWindowToPlayIn) {
  const auto parsed = ParseDesktopOptions({});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.windowWidth, 540);
  EXPECT_EQ(parsed.options.windowHeight, 960);
  EXPECT_FALSE(parsed.options.isCheckRun());
  EXPECT_FALSE(parsed.options.watch);
  // Neither watching nor autoplay sets an end to the run, so together they still do not make a
  // check run.
  const auto watching = ParseDesktopOptions({"--watch", "--autoplay"});
  ASSERT_EQ(watching.error, "");
  EXPECT_TRUE(watching.options.watch);
  EXPECT_FALSE(watching.options.isCheckRun());
}

TEST(DesktopOptionsTest, AScreenshotWithoutATimeIsTakenAtOnce) {
  const auto parsed = ParseDesktopOptions({"--screenshot", "a.png"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_DOUBLE_EQ(parsed.options.afterSeconds, 0.0);
  // With a frame report the last timed frame is the picture instead.
  const auto report = ParseDesktopOptions({"--frame-report", "10", "--screenshot", "a.png"});
  ASSERT_EQ(report.error, "");
  // The number of frames ends this run, not a time, so the default of 0 seconds must not stop it
  // before the tenth frame.
  EXPECT_FALSE(report.options.stopsAfterTime());
  EXPECT_EQ(report.options.frameReportFrames, 10);
}

TEST(DesktopOptionsTest, ARecordingRunsLikeAPlayedSessionAndAReplayIsACheckRun) {
  const auto live = ParseDesktopOptions({"--record", "r.replay"});
  ASSERT_EQ(live.error, "");
  EXPECT_EQ(live.options.recordFile, "r.replay");
  // Without --after the person plays on until the window closes.
  EXPECT_FALSE(live.options.isCheckRun());
  // The same recording as above with an end time added: --after is what turns it into a check run,
  // since neither --record nor --autoplay does so alone.
  const auto timed = ParseDesktopOptions({"--autoplay", "--record=r.replay", "--after", "20"});
  ASSERT_EQ(timed.error, "");
  EXPECT_TRUE(timed.options.records());
  EXPECT_TRUE(timed.options.isCheckRun());
  const auto replay = ParseDesktopOptions({"--replay", "r.replay"});
  ASSERT_EQ(replay.error, "");
  EXPECT_EQ(replay.options.replayFile, "r.replay");
  EXPECT_TRUE(replay.options.isCheckRun());
}

TEST(DesktopOptionsTest, RefusesBadArgumentsNamingThem) {
  // The rows cover malformed values, missing values, values given to plain switches, an unknown
  // option and pairs that exclude each other. 4294967296 is 2^32, one more than 32 unsigned bits
  // can hold. In a pair, mentions is the option the message has to name, which need not be the
  // first one: --frame-report 12 with --after 3 must name --after.
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--window", "1080"}, "--window"},
      {{"--window", "0x960"}, "--window"},
      {{"--window", "540x960x3"}, "--window"},
      {{"--window", "99999x960"}, "--window"},
      {{"--after", "-1"}, "--after"},
      {{"--after", "nan"}, "--after"},
      {{"--after", "3s"}, "--after"},
      {{"--frame-report", "0"}, "--frame-report"},
      {{"--frame-report", "12", "--after", "3"}, "--after"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--screenshot"}, "--screenshot"},
      {{"--screenshot="}, "--screenshot"},
      {{"--autoplay=yes"}, "--autoplay"},
      {{"--fullscreen"}, "--fullscreen"},
      {{"--record="}, "--record"},
      {{"--replay"}, "--replay"},
      {{"--replay", "r.replay", "--seed", "3"}, "--replay"},
      {{"--replay", "r.replay", "--autoplay"}, "--replay"},
      {{"--replay", "r.replay", "--record", "s.replay"}, "--replay"},
      {{"--record", "r.replay", "--frame-report", "5"}, "--record"},
      {{"--watch=yes"}, "--watch"},
      {{"--watch", "--record", "r.replay"}, "--watch"},
      {{"--replay", "r.replay", "--watch"}, "--watch"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseDesktopOptions(c.args);
    // An accepted line has an empty error, in which find meets nothing, so a row that is wrongly
    // let through fails here too.
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos)
        << "arguments starting " << c.args.front() << " gave: '" << parsed.error << "'";
  }
}

}  // namespace
