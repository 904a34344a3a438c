/*
 * Checks the stateless game helpers in Utilities: version numbers, shortened amounts, rotation,
 * user ids, clocks, device checks and haptics. The helpers reach the outside world through
 * engine::Platform, so a test casts a platform service to its recording type, sets what it
 * answers, calls the helper and reads back what was recorded. Statics, the random seed and the
 * wall clock are shared by all tests, which is why the fixture resets the game's statics and seeds
 * the generator before each one. Tables of cases carry most of the rules on rounding, overflow and
 * malformed input.
 */
#include "game/services/Utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "game/core/Config.h"
#include "game/core/GameStatics.h"

namespace Orvik {
namespace {

class UtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    // With a fixed seed the draws repeat from run to run. A test that needs different draws calls
    // InitState again itself.
    engine::Random::InitState(7);
  }
  // Config is static, so a switch such as the haptic one would otherwise carry over into the next
  // test.
  void TearDown() override { Config::ResetStatics(); }

  static engine::RecordingVibrator& vibrator() {
    // A cast to a reference throws std::bad_cast when the platform holds another kind of vibrator,
    // so a wrong setup fails here and not later on a null pointer.
    return dynamic_cast<engine::RecordingVibrator&>(engine::Platform::vibrator());
  }
};

// The first part weighs 1000, the second 100, and later parts 1 each: 1.2.3 gives 1000 + 200 + 3 =
// 1203, and a fourth part of 4 makes 1207. Parts are not limited to one digit, so different
// versions can share a number.
TEST_F(UtilitiesTest, ConvertVersion) {
  struct Case {
    const char* version;
    int expected;
    bool logsError;
  };
  // 2147483.6.47 lands exactly on the largest int. One more in the last part would overflow, so
  // that part is left out and 2147483600 remains, with an error. An empty part, or one with
  // trailing text such as 3-beta, counts 0 as a whole.
  for (const Case& c : {
           Case{"1.0.0", 1000, false},
           Case{"1.2.3", 1203, false},
           Case{"1.0.1", 1001, false},
           Case{"1.1.0", 1100, false},
           Case{"2", 2000, false},
           Case{"1.2.3.4", 1207, false},
           Case{"1.0.20240115", 20241115, false},
           Case{"1.0.1000001", 1001001, false},
           Case{"2147483.6.47", 2147483647, false},
           Case{"2147483.6.48", 2147483600, true},
           Case{"2147484.0.0", 0, true},
           Case{"1.0.99999999999999999999", 1000, true},
           Case{"1.x.0", 1000, true},
           Case{"1..5", 1005, true},
           Case{"1.2.3-beta", 1200, true},
           Case{"", 0, true},
       }) {
    SCOPED_TRACE(c.version);
    engine::LogCapture log;
    EXPECT_EQ(Utilities::ConvertVersion(c.version), c.expected);
    const auto errors = log.Texts(engine::LogLevel::Error);
    if (c.logsError) {
      // One bad version gives exactly one error, so callers can count on a single log line per
      // call.
      ASSERT_EQ(errors.size(), 1u);
      // The empty version is held only to the number of errors, not to the quoted text.
      if (c.version[0] != '\0') {
        EXPECT_NE(errors[0].find(std::string("\"") + c.version + "\""), std::string::npos) << errors[0];
      }
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
}

// The newline and the escape character must come out as visible backslash sequences, so a version
// string can neither start a log line of its own nor colour the terminal.
TEST_F(UtilitiesTest, AVersionFromOutsideIsLoggedEscaped) {
  engine::LogCapture log;
  Utilities::ConvertVersion("1.0\n[error] forged\x1b[31m");
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{
                "ConvertVersion: version \"1.0\\n[error] forged\\x1b[31m\" has a part that is not a number; it counts 0"});
}

// A number with more digits than maxDigits, and of at least 1000, is cut to a suffix; 9999 stays
// whole at four digits while 12345 becomes 12.34K.
TEST_F(UtilitiesTest, ShortenNumber) {
  struct Case {
    int64_t num;
    int maxDigits;
    int decimalDigits;
    const char* expected;
  };
  // Decimals are cut and not rounded: 12.345 gives 12.34, and 1500 without decimals gives 1K.
  // Negative numbers are cut towards zero, so -1234 gives -1.23K. The largest int64_t, about 9.22
  // times 10 to the 18th, must still find a suffix.
  for (const Case& c : {
           Case{9999, 4, 2, "9999"},
           Case{12345, 4, 2, "12.34K"},
           Case{1000000, 4, 2, "1.00M"},
           Case{120, 0, 0, "120"},
           Case{1500, 0, 0, "1K"},
           Case{-1234, 0, 2, "-1.23K"},
           Case{-123, 4, 2, "-123"},
           Case{0, 0, 2, "0"},
           Case{123456789, 0, 1, "123.4M"},
           Case{1234567890123, 4, 2, "1.23T"},
           Case{INT64_MAX, 0, 2, "9.22AA"},
       }) {
    SCOPED_TRACE(c.num);
    EXPECT_EQ(Utilities::ShortenNumber(c.num, c.maxDigits, c.decimalDigits), c.expected);
  }
}

TEST_F(UtilitiesTest, RotateAroundPointTurnsAboutTheVerticalAxisThroughTheCentre) {
  // The centre's height of 5 differs from the points' heights, so a result that took its y from
  // the centre would fail.
  const engine::Vector3 center{2.0f, 5.0f, 2.0f};
  struct Case {
    engine::Vector3 point;
    float angle;
    engine::Vector3 expected;
  };
  for (const Case& c : {
           Case{{2, 1, 3}, 90.0f, {3, 1, 2}},    // forward of the centre turns to its right
           Case{{3, 1, 2}, 90.0f, {2, 1, 1}},    // right turns to back
           Case{{2, 1, 3}, -90.0f, {1, 1, 2}},   // and the other way round
           Case{{2, 1, 3}, 180.0f, {2, 1, 1}},
           Case{{4, 7, 2}, 360.0f, {4, 7, 2}},
       }) {
    const engine::Vector3 turned = Utilities::RotateAroundPoint(c.point, center, c.angle);
    // Sine and cosine leave small rounding errors, even for a full turn, so the coordinates are
    // compared with a tolerance.
    EXPECT_NEAR(turned.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(turned.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(turned.z, c.expected.z, 1e-5f);
  }
}

TEST_F(UtilitiesTest, GenerateUserIDHas16LowerCaseHexCharactersAndChangesWithTheDraws) {
  engine::Platform::SetPlatformId(11);
  engine::Random::InitState(1);
  const std::string first = Utilities::GenerateUserID();
  engine::Random::InitState(2);
  const std::string second = Utilities::GenerateUserID();

  for (const std::string& id : {first, second}) {
    SCOPED_TRACE(id);
    ASSERT_EQ(id.size(), 16u);
    // The cast to unsigned char is needed because std::isdigit is undefined for negative char
    // values.
    EXPECT_TRUE(std::all_of(id.begin(), id.end(),
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); }));
    // 8 characters of time, 3 of milliseconds, then the platform id.
    EXPECT_EQ(id.substr(11, 2), "11");
  }
  // The last three characters come from the random draws. Comparing only these keeps the passing
  // time from making the ids differ by itself.
  EXPECT_NE(first.substr(13), second.substr(13));

  // It opens with the local seconds since 2023-01-01 in hexadecimal (a second
  // may tick between).
  const int64_t elapsed = Utilities::localTime() - 1672531200LL;
  // The number must stand at the very front of the id, so just as many characters are parsed as
  // the elapsed seconds have hexadecimal digits.
  std::ostringstream hex;
  hex << std::hex << elapsed;
  const std::string id = Utilities::GenerateUserID();
  const int64_t stamped = std::stoll(id.substr(0, hex.str().size()), nullptr, 16);
  EXPECT_LE(std::abs(stamped - elapsed), 1) << id << " vs " << hex.str();
}

// A program can hand the helpers its own wall clock (the simulator derives
// one from the game clock): the identity and the local time read it, and the
// system clock is back after the reset.
TEST_F(UtilitiesTest, AnInjectedWallClockFixesTheIdentityAndTheLocalTime) {
  // The clock hook is a plain function pointer, which a lambda converts to only without captures;
  // a static variable can be used without capturing it.
  static int64_t nowMs = 0;
  Utilities::wallClockMilliseconds = [] { return nowMs; };
  // Seeding anew before each id makes the random part equal, so any difference between two ids
  // comes from the clock.
  const auto idAt = [](int64_t ms) {
    nowMs = ms;
    engine::Random::InitState(5);
    return Utilities::GenerateUserID();
  };
  const int64_t start = 1735689600000LL;  // 2025-01-01 00:00 UTC
  const std::string id = idAt(start + 250);
  EXPECT_EQ(idAt(start + 250), id) << "one clock and one seed give one identity";
  EXPECT_NE(idAt(start + 251), id) << "the milliseconds are part of it";
  EXPECT_NE(idAt(start + 5000), id);
  nowMs = start;
  // Local time may be off from UTC by the time zone, which is at most 14 hours.
  EXPECT_LE(std::abs(Utilities::localTime() - start / 1000), 14 * 3600);

  ResetGameStatics();
  EXPECT_EQ(Utilities::wallClockMilliseconds, &Utilities::SystemClockMilliseconds);
  EXPECT_GT(Utilities::localTime() - start / 1000, 0) << "the system clock reads a later day";
}

// Over 10000 draws the share of heads has a standard deviation of 0.005, so 0.03 is a wide margin.
// Both 0 and 1 are allowed results of possibility.
TEST_F(UtilitiesTest, RandomShortcuts) {
  int heads = 0;
  for (int i = 0; i < 10000; ++i) {
    heads += Utilities::fiftyPercent() ? 1 : 0;
    const float p = Utilities::possibility();
    ASSERT_GE(p, 0.0f);
    ASSERT_LE(p, 1.0f);
  }
  EXPECT_NEAR(heads / 10000.0, 0.5, 0.03);
}

TEST_F(UtilitiesTest, DeviceChecks) {
  EXPECT_FALSE(Utilities::isPad());
  EXPECT_FALSE(Utilities::iosSmallPhone());

  // The comparison is strict: a width to height ratio of exactly 0.5625 does not fit a banner,
  // while 1200 / 1920 = 0.625 does.
  EXPECT_FALSE(Utilities::shallFitBanner());  // 1080 x 1920 is exactly 0.5625
  engine::Screen::SetSize(1200, 1920);
  EXPECT_TRUE(Utilities::shallFitBanner());

  auto& network = dynamic_cast<engine::RecordingNetworkMonitor&>(engine::Platform::network());
  EXPECT_FALSE(Utilities::isConnectedToInternet());
  // The cast gave a reference to the live service, so setting its value changes what the next call
  // sees.
  network.value = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  EXPECT_TRUE(Utilities::isConnectedToInternet());
  network.value = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  EXPECT_TRUE(Utilities::isConnectedToInternet());
}

TEST_F(UtilitiesTest, ShowPrivacyPolicyOpensTheLink) {
  Utilities::ShowPrivacyPolicy();
  const auto& opener = dynamic_cast<engine::RecordingUrlOpener&>(engine::Platform::urlOpener());
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://orvik.example/privacy/orvik-arena"});
}

// The switch also blocks a direct Vibrate. When it is on, Vibrate passes its own duration and
// amplitude through, while each Haptic overload ignores the kind of impact or notification.
TEST_F(UtilitiesTest, EveryHapticIs60MillisecondsAtAmplitude5OnlyWhenSwitchedOn) {
  Config::isHapticFeedbackEnabled(false);
  Utilities::Haptic(Utilities::HapticImpact::Heavy);
  Utilities::Haptic(Utilities::HapticNotification::Error);
  Utilities::Vibrate(200, 100);
  EXPECT_TRUE(vibrator().calls.empty());

  Config::isHapticFeedbackEnabled(true);
  Utilities::Haptic();
  Utilities::Haptic(Utilities::HapticImpact::Medium);
  Utilities::Haptic(Utilities::HapticNotification::Success);
  Utilities::Vibrate(200, 100);
  const std::vector<engine::RecordingVibrator::Call> expected = {{60, 5}, {60, 5}, {60, 5}, {200, 100}};
  EXPECT_EQ(vibrator().calls, expected);
}

// Failure must stay 0 in all three. Subtracting the 2208988800 seconds between 1900 and 1970 from
// a failed reading would give a negative time instead.
TEST_F(UtilitiesTest, NetworkTimeWithoutANetworkIsZero) {
  engine::LogCapture log;
  EXPECT_EQ(Utilities::NtpTime(), 0.0);
  EXPECT_EQ(Utilities::liveTime(), 0);
  EXPECT_EQ(Utilities::liveTimeUTC(), 0);
}

TEST_F(UtilitiesTest, NetworkTimeAsSecondsSince1970) {
  auto& udp = dynamic_cast<engine::RecordingUdpClient&>(engine::Platform::udp());
  // 3 900 000 123.5 s after 1900: the half second rounds to the even whole
  // second, and no second is lost to single precision on the way.
  udp.answer = [](const std::vector<uint8_t>& request) {
    std::vector<uint8_t> reply(48, 0);
    reply[0] = 0x1C;  // version 3, server mode
    reply[1] = 1;     // stratum 1
    // An NTP server returns the client's transmit time, bytes 40 to 47 of the request, as the
    // originate time in bytes 24 to 31 of its reply.
    std::copy(request.begin() + 40, request.begin() + 48, reply.begin() + 24);
    reply[40] = 0xE8;
    reply[41] = 0x75;
    reply[42] = 0x47;
    reply[43] = 0x7B;
    reply[44] = 0x80;
    return std::optional<std::vector<uint8_t>>(reply);
  };

  // NtpTime counts milliseconds since 1900, while liveTimeUTC counts whole seconds since 1970. A
  // float near 3.9 billion moves in steps of 256, so the whole path has to stay in double or
  // integers.
  EXPECT_EQ(Utilities::NtpTime(), 3900000123500.0);
  EXPECT_EQ(Utilities::liveTimeUTC(), 3900000124LL - 2208988800LL);
  ASSERT_FALSE(udp.requests.empty());
  EXPECT_EQ(udp.requests[0].host, "pool.ntp.org");
  EXPECT_EQ(udp.requests[0].port, 123);
  EXPECT_EQ(udp.requests[0].timeoutMs, 1000);
}

// SecondsToMidnight gives the midnight at or before a time, not the time left until the next one.
// It rounds down for negative times too: -1 belongs to the day that began at -86400, where plain
// integer division would give 0.
TEST_F(UtilitiesTest, CalendarHelpers) {
  EXPECT_EQ(Utilities::SecondsToMidnight(3 * 86400 + 5), 3 * 86400);
  EXPECT_EQ(Utilities::SecondsToMidnight(3 * 86400), 3 * 86400);
  EXPECT_EQ(Utilities::SecondsToMidnight(-1), -86400);
  EXPECT_EQ(Utilities::SecondsToDate(90).time_since_epoch().count(), 90);
  EXPECT_EQ(Utilities::LiveToday(), 0);
  const int secondsToday = Utilities::TimeInSeconds();
  EXPECT_GE(secondsToday, 0);
  EXPECT_LT(secondsToday, 86400);
  // The local wall clock's seconds of the day (a second may tick between).
  const int64_t drift = (Utilities::localTime() - secondsToday) % 86400;
  EXPECT_TRUE(drift == 0 || drift == 1) << drift;
}

}  // namespace
}  // namespace Orvik
