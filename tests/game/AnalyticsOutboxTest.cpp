/*
 * Checks what the default analytics clients write and what the recording client keeps instead.
 * Calls on gameAnalytics() and appEvents() are reached through AnalyticsServices; by default both
 * append to the same outbox file, which the tests read back and parse. After UseRecording the
 * calls land in the recorder's lines and no file appears. The chosen clients are static, so the
 * fixture resets them before and after a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/analytics/AnalyticsOutbox.h"
#include "engine/platform/analytics/AnalyticsServices.h"
#include "engine/platform/analytics/RecordingAnalytics.h"

namespace {

using engine::AnalyticsServices;
using nlohmann::ordered_json;

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  // getline strips the newline, so a last line without one is returned like the others.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsOutboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Platform::ResetStatics();
    AnalyticsServices::ResetStatics();
  }
  void TearDown() override { AnalyticsServices::ResetStatics(); }
};

// Calls to the two services are mixed on purpose: both share one file, which must keep their
// common order.
TEST_F(AnalyticsOutboxTest, DefaultClientsAppendOneJsonLinePerCallInOrder) {
  AnalyticsServices::gameAnalytics().Start();
  AnalyticsServices::gameAnalytics().SetCustomUserDataAttribute("initialVersion", 1200);
  AnalyticsServices::appEvents().Init(nullptr);
  AnalyticsServices::gameAnalytics().NewCustomEvent(
      "LevelStarted", {{"level", "3"}, {"playerStartLevel", "2"}, {"battleCount", "7"}, {"initialVersion", "1.2.0"}});
  AnalyticsServices::appEvents().LogAppEvent("level_start", engine::AppEventParams{{"level", 3}});
  // The three kinds of value must keep their type: number, string, and monostate as JSON null. A
  // call without parameters, like the last one below, writes null for the whole set.
  AnalyticsServices::appEvents().LogAppEvent(
      "mixed", engine::AppEventParams{{"n", 1}, {"s", std::string("x")}, {"none", std::monostate{}}});
  AnalyticsServices::appEvents().ActivateApp();
  AnalyticsServices::appEvents().LogAppEvent("fb_mobile_activate_app");

  const std::vector<std::string> lines = ReadLines(engine::AnalyticsOutbox::path());
  // A nested list whose entries are pairs starting with a string becomes a JSON object, so params
  // is an object here, not an array.
  const std::vector<ordered_json> expected = {
      {{"service", "gameAnalytics"}, {"call", "Start"}},
      {{"service", "gameAnalytics"}, {"call", "SetCustomUserDataAttribute"}, {"key", "initialVersion"}, {"value", 1200}},
      {{"service", "appEvents"}, {"call", "Init"}},
      {{"service", "gameAnalytics"},
       {"call", "NewCustomEvent"},
       {"name", "LevelStarted"},
       {"params", {{"level", "3"}, {"playerStartLevel", "2"}, {"battleCount", "7"}, {"initialVersion", "1.2.0"}}}},
      {{"service", "appEvents"}, {"call", "LogAppEvent"}, {"name", "level_start"}, {"params", {{"level", 3}}}},
      {{"service", "appEvents"},
       {"call", "LogAppEvent"},
       {"name", "mixed"},
       {"params", {{"n", 1}, {"s", "x"}, {"none", nullptr}}}},
      {{"service", "appEvents"}, {"call", "ActivateApp"}},
      {{"service", "appEvents"}, {"call", "LogAppEvent"}, {"name", "fb_mobile_activate_app"}, {"params", nullptr}},
  };
  // Fatal, because the loop indexes both vectors with the same i.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // ordered_json keeps the keys in file order, so this also checks the order
    // of the parameters.
    EXPECT_EQ(ordered_json::parse(lines[i]), expected[i]) << lines[i];
  }
}

TEST_F(AnalyticsOutboxTest, KeepsEarlierLinesAndEscapesAwkwardTexts) {
  {
    // The block closes the stream, so the earlier line is on disk before the client appends.
    std::ofstream earlier(engine::AnalyticsOutbox::path());
    earlier << "{\"service\":\"gameAnalytics\",\"call\":\"Start\"}\n";
  }
  // 0xff and 0xfe never occur in UTF-8, while \xc3\xa9 is a valid two-byte character and must pass
  // unchanged.
  const std::string awkward = "quote\" back\\ new\nline tab\t bell\x07 bad\xff\xfe end \xc3\xa9";
  AnalyticsServices::gameAnalytics().NewCustomEvent(awkward, {{awkward, awkward}});

  const std::vector<std::string> lines = ReadLines(engine::AnalyticsOutbox::path());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "{\"service\":\"gameAnalytics\",\"call\":\"Start\"}");
  const ordered_json parsed = ordered_json::parse(lines[1]);
  // Each of the two bad bytes becomes its own replacement character U+FFFD, which is EF BF BD in
  // UTF-8. Names, parameter keys and parameter values are treated alike.
  const std::string readable = "quote\" back\\ new\nline tab\t bell\x07 bad\xef\xbf\xbd\xef\xbf\xbd end \xc3\xa9";
  EXPECT_EQ(parsed["name"], readable);
  EXPECT_EQ(parsed["params"][readable], readable);
}

TEST_F(AnalyticsOutboxTest, AnUnwritableOutboxGivesOneWarningPerCallAndNoCrash) {
  std::filesystem::create_directories(engine::AnalyticsOutbox::path());  // a folder where the file should be
  engine::LogCapture capture;
  AnalyticsServices::gameAnalytics().Start();
  AnalyticsServices::appEvents().ActivateApp();
  EXPECT_EQ(capture.Texts(engine::LogLevel::Warning).size(), 2u);
  // Counts lines of any level, so nothing but the two warnings was logged.
  EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(AnalyticsOutboxTest, DefaultSocialClientIsInitialisedAfterInitAndRunsTheCallbackOnce) {
  engine::AppEventsClient& appEvents = AnalyticsServices::appEvents();
  EXPECT_FALSE(appEvents.IsInitialized());
  int calls = 0;
  bool initialisedInCallback = false;
  appEvents.Init([&] {
    // The callback runs before Init returns, and the client already counts as initialised inside
    // it.
    ++calls;
    initialisedInCallback = AnalyticsServices::appEvents().IsInitialized();
  });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(initialisedInCallback);
  EXPECT_TRUE(appEvents.IsInitialized());
}

TEST_F(AnalyticsOutboxTest, RecordingClientServesBothServicesAndLeavesNoOutbox) {
  auto recording = AnalyticsServices::UseRecording();
  // Holds the callback back until CompleteInit. With initSucceeds off that completion is a
  // failure: the callback still runs, but IsInitialized stays false.
  recording->completeInitAtOnce = false;
  recording->initSucceeds = false;
  int calls = 0;
  AnalyticsServices::appEvents().Init([&] { ++calls; });
  AnalyticsServices::gameAnalytics().Start();
  EXPECT_EQ(calls, 0);
  recording->CompleteInit();
  // A second completion must not run the callback again.
  recording->CompleteInit();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(AnalyticsServices::appEvents().IsInitialized());
  EXPECT_EQ(recording->lines, (std::vector<std::string>{"{\"service\":\"appEvents\",\"call\":\"Init\"}",
                                                         "{\"service\":\"gameAnalytics\",\"call\":\"Start\"}"}));
  EXPECT_EQ(recording->LinesOf("gameAnalytics").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(engine::AnalyticsOutbox::path()));
}

}  // namespace
