#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace Orvik {

// Device checks, random shortcuts, time and network-time helpers, the player
// identity generator, number shortening and haptics.
class Utilities {
 public:
  enum class HapticImpact : int32_t { Light = 0, Medium = 1, Heavy = 2 };
  enum class HapticNotification : int32_t { Success = 0, Warning = 1, Error = 2 };

  static inline bool isInited = false;
  static inline bool isPhoneX = false;
  static inline float groundRadius = 1.6f;
  static inline const std::vector<std::string> numSuffix = {
      "", "K", "M", "B", "T", "Q", "AA", "S", "Sp", "O", "N", "D", "U", "Du", "Tr"};

  // Network-time server; service settings filled by the settings loader.
  static std::string ntpHost;
  static int ntpPort;
  static int ntpTimeoutMs;

  // The wall clock, in milliseconds since 1970-01-01 UTC, that the identity
  // generator and the local-time helpers read: the system clock unless the
  // program sets its own (the simulator derives one from the game clock, so
  // a run replays from its seed).
  static int64_t (*wallClockMilliseconds)();
  static int64_t SystemClockMilliseconds();

  static void Init();

  static bool isPad();
  static bool iosSmallPhone();
  static bool shallFitBanner();
  static float possibility();
  static bool fiftyPercent();
  static bool isConnectedToInternet();

  static void ShowPrivacyPolicy();

  // "a.b.c..." -> a*1000 + b*100 + the rest summed ("1.0.20240115" gives
  // 20241115). A part that is not a number, or one that would take the sum
  // past the int range, counts 0 and logs an error naming the version.
  static int ConvertVersion(const std::string& version);

  // `center` + (`point` - `center`) turned about the vertical axis by
  // `angle` degrees.
  static engine::Vector3 RotateAroundPoint(engine::Vector3 point, engine::Vector3 center, float angle);

  // 12345 with (4, 2) -> "12.34K"; the minus sign counts as a digit.
  static std::string ShortenNumber(int64_t num, int maxDigits, int decimalDigits);

  // 16 characters of lower-case hex and the platform id's digits.
  static std::string GenerateUserID();

  // Milliseconds since 1900-01-01 from the network-time server; 0 with one
  // log line naming the reason on any failure: no network, a silent server,
  // or a reply that is not exactly one 48-byte server-mode answer to this
  // request (its random transmit time echoed) from a synchronised clock of
  // stratum 1 to 15 with a transmit time after 1970. The reply's 32-bit
  // seconds are read in the era of 1968-2036 when their top bit is set, else
  // in the one from 2036 to 2104.
  static double NtpTime();
  // Network time as whole seconds since 1970-01-01 (local, or UTC), rounded
  // to the nearest second (ties to even); 0 when the network time is
  // unavailable.
  static int64_t liveTime();
  static int64_t liveTimeUTC();
  // The device's local wall-clock time as whole seconds since 1970-01-01.
  static int64_t localTime();
  // Seconds since local midnight.
  static int TimeInSeconds();
  static int LiveToday();

  static std::chrono::sys_seconds SecondsToDate(int64_t seconds);
  static std::chrono::local_seconds SecondsToLocalDate(int64_t seconds);
  static int64_t SecondsToMidnight(int64_t seconds);

  static void Haptic(HapticImpact impact = HapticImpact::Light);
  static void Haptic(HapticNotification notification);
  // Vibrates `duration` ms at `amplitude` (1..255) when haptics are on.
  static void Vibrate(long duration, int amplitude);

  // Back to the initial values, for tests.
  static void ResetStatics();

  // Seconds between 1900-01-01 and 1970-01-01.
  static constexpr int64_t ntpEpochOffset = 2208988800LL;
};

}  // namespace Orvik
