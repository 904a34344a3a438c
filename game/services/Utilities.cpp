/*
 * Turns clock readings, random draws and device services into small static helpers. Local time and
 * the identity generator read the wall clock through one replaceable function pointer, while
 * network time starts at NtpTime, which liveTimeUTC converts to seconds since 1970 and liveTime
 * shifts to local time. No network result is kept, so a call to any of these three sends a new
 * request and waits for the exchange to end. The server settings, the clock pointer and the flags
 * are shared static state that ResetStatics puts back.
 */
#include "game/services/Utilities.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <climits>
#include <cmath>
#include <random>
#include <ctime>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "game/core/Config.h"

namespace Orvik {

namespace {

// Used both by the definitions below and by ResetStatics, so the initial and the restored values
// cannot drift apart.
constexpr const char* defaultNtpHost = "pool.ntp.org";
constexpr int defaultNtpPort = 123;
constexpr int defaultNtpTimeoutMs = 1000;

// Seconds the local clock is ahead of UTC at the given moment.
int64_t LocalOffsetSeconds(int64_t unixSeconds) {
  const std::time_t moment = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&moment, &local) == nullptr) {
    // A moment that cannot be converted is treated as UTC.
    return 0;
  }
  return static_cast<int64_t>(local.tm_gmtoff);
}

std::string UpperHex(uint64_t value) {
  // A 64-bit value has at most 16 hex digits, so the conversion always fits and its error needs no
  // check. No leading zeros are written: 5 gives "5".
  std::array<char, 17> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, 16);
  std::string text(buffer.data(), end);
  for (char& c : text) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

// Pads with drawn numbers in hex until `length`, then cuts to it.
std::string PadAndCut(std::string text, size_t length) {
  // Each draw adds three or four digits (1000 is 3E8, 4096 is 1000), so the text can overshoot and
  // the cut below is needed.
  while (text.size() < length) {
    text += UpperHex(static_cast<uint32_t>(engine::Random::Range(1000, 9999)));
  }
  return text.substr(0, length);
}

uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, size_t offset) {
  return (static_cast<uint32_t>(bytes[offset]) << 24) | (static_cast<uint32_t>(bytes[offset + 1]) << 16) |
         (static_cast<uint32_t>(bytes[offset + 2]) << 8) | static_cast<uint32_t>(bytes[offset + 3]);
}

// A null clock pointer falls back to the system clock.
int64_t NowUnixMilliseconds() {
  return Utilities::wallClockMilliseconds != nullptr ? Utilities::wallClockMilliseconds()
                                                     : Utilities::SystemClockMilliseconds();
}

// Rounds toward minus infinity, where plain division rounds toward zero: -1500 / 1000 gives -1
// with remainder -500, corrected to -2. Times before 1970 thus land in the right second or day.
int64_t FloorDiv(int64_t value, int64_t divisor) {
  int64_t quotient = value / divisor;
  if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) {
    --quotient;
  }
  return quotient;
}

}  // namespace

std::string Utilities::ntpHost = defaultNtpHost;
int64_t (*Utilities::wallClockMilliseconds)() = &Utilities::SystemClockMilliseconds;

int64_t Utilities::SystemClockMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
int Utilities::ntpPort = defaultNtpPort;
int Utilities::ntpTimeoutMs = defaultNtpTimeoutMs;

void Utilities::Init() {
  if (isInited) {
    return;
  }
  isInited = true;
}

bool Utilities::isPad() { return false; }

bool Utilities::iosSmallPhone() { return false; }

// The limit is 9:16 and is itself excluded: 1080 x 1920 gives exactly 0.5625 and returns false.
bool Utilities::shallFitBanner() {
  // The screen never reports a size below 1 x 1.
  return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) > 0.5625f;
}

float Utilities::possibility() { return engine::Random::Range(0.0f, 1.0f); }

bool Utilities::fiftyPercent() { return engine::Random::Range(0, 2) == 0; }

bool Utilities::isConnectedToInternet() {
  return engine::Platform::network().reachability() != engine::NetworkReachability::NotReachable;
}

void Utilities::ShowPrivacyPolicy() { engine::Platform::urlOpener().OpenURL(Config::privacyPolicyLink()); }

int Utilities::ConvertVersion(const std::string& version) {
  if (version.empty()) {
    engine::Log::Error("ConvertVersion: the version text is empty");
    return 0;
  }
  int64_t total = 0;
  bool hasBadPart = false;
  bool hasHugePart = false;
  size_t index = 0;
  size_t start = 0;
  while (true) {
    const size_t dot = version.find('.', start);
    const std::string_view part =
        std::string_view(version).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // Only the first two parts are weighted; the third and all later ones are added as they are.
    const int64_t weight = index == 0 ? 1000 : index == 1 ? 100 : 1;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be digits: "1a" stops early, "-1" parses but is negative, and the empty
    // part after a trailing dot has nothing to read.
    const bool digitsOnly = !part.empty() && end == part.data() + part.size() && value >= 0;
    // On overflow from_chars still moves past all the digits, which tells a huge number from a
    // malformed part.
    if (error == std::errc::result_out_of_range && end == part.data() + part.size() && part[0] != '-') {
      hasHugePart = true;
    } else if (error != std::errc() || !digitsOnly) {
      // Dividing the room that is left avoids overflow in the product. A first part of 2147483
      // fits (2147483647 / 1000), leaving 647, so a second part may be at most 6.
      hasBadPart = true;
    } else if (value > (INT_MAX - total) / weight) {
      // The sum would no longer fit the version number.
      hasHugePart = true;
    } else {
      total += value * weight;
    }
    ++index;
    if (dot == std::string::npos) {
      break;
    }
    start = dot + 1;
  }
  if (hasBadPart) {
    // Logged after the loop, so several bad parts still give one line.
    engine::Log::Error("ConvertVersion: version \"" + engine::Log::Escape(version) + "\" has a part that is not a number; it counts 0");
  }
  if (hasHugePart) {
    engine::Log::Error("ConvertVersion: version \"" + engine::Log::Escape(version) +
                       "\" has a part too large to add to the version number; it counts 0");
  }
  return static_cast<int>(total);
}

engine::Vector3 Utilities::RotateAroundPoint(engine::Vector3 point, engine::Vector3 center, float angle) {
  // Left-handed turn about +y: +z (forward) turns toward +x (right).
  const float radians = angle * 3.14159265358979323846f / 180.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  const engine::Vector3 offset = point - center;
  const engine::Vector3 turned{offset.x * cosine + offset.z * sine, offset.y, -offset.x * sine + offset.z * cosine};
  return center + turned;
}

std::string Utilities::ShortenNumber(int64_t num, int maxDigits, int decimalDigits) {
  const std::string s = std::to_string(num);
  const int length = static_cast<int>(s.size());
  // A maxDigits of 0 or less turns this shortcut off.
  if (maxDigits > 0 && maxDigits >= length) {
    return s;
  }
  // For 12345 the group is 1 and the cut 3, so the head is "12" and the tail starts at "345".
  // Decimals are cut, not rounded: 12999 with two decimals gives "12.99K".
  const int group = (length - 1) / 3;
  const int cut = group * 3;
  std::string head = s.substr(0, static_cast<size_t>(length - cut));
  if (decimalDigits > 0 && cut > 0) {
    const std::string tail = s.substr(head.size(), static_cast<size_t>(decimalDigits));
    if (!tail.empty()) {
      head += "." + tail;
    }
  }
  return head + numSuffix[static_cast<size_t>(std::min(group, static_cast<int>(numSuffix.size()) - 1))];
}

std::string Utilities::GenerateUserID() {
  const int64_t nowMs = NowUnixMilliseconds();
  const int64_t nowSeconds = FloorDiv(nowMs, 1000);
  const int64_t localSeconds = nowSeconds + LocalOffsetSeconds(nowSeconds);
  // 2023-01-01 00:00 as seconds since 1970-01-01.
  constexpr int64_t since2023 = 1672531200LL;
  // Counted in local time, so the same moment gives different digits in different time zones.
  const auto elapsed = static_cast<int32_t>(localSeconds - since2023);

  // Padding goes on the right: 100000000 s is 5F5E100, seven digits, and the eighth is drawn.
  const std::string a = PadAndCut(UpperHex(static_cast<uint32_t>(elapsed)), 8);
  // The remainder lies in 0 to 999 because the seconds were floored, so it needs at most three
  // digits (3E7).
  const std::string b = PadAndCut(UpperHex(static_cast<uint64_t>(nowMs - nowSeconds * 1000)), 3);
  const std::string p = std::to_string(engine::Platform::platformId());
  // The smallest draw already has six hex digits (989680), so four can always be taken.
  const std::string c = UpperHex(static_cast<uint32_t>(engine::Random::Range(10000000, 99999999))).substr(0, 4);

  std::string id = a + b + p + c;
  for (char& ch : id) {
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  // The parts come to 15 characters plus the platform id, so this only ever cuts. A two-digit id
  // gives 17 and loses the last drawn digit.
  return PadAndCut(id, 16);
}

double Utilities::NtpTime() {
  constexpr size_t packetBytes = 48;
  constexpr size_t originateOffset = 24;
  constexpr size_t transmitOffset = 40;
  std::array<uint8_t, packetBytes> request{};
  request[0] = 0x1B;  // protocol version 3, client mode
  // A random transmit time the server must echo as its originate time: a
  // reply that does not is not an answer to this request.
  std::random_device entropy;
  for (size_t i = transmitOffset; i < packetBytes; i += 4) {
    const uint32_t word = entropy();
    // Writes the word's high byte first, filling all eight bytes of the field in two rounds.
    for (size_t b = 0; b < 4; ++b) request[i + b] = static_cast<uint8_t>(word >> (24 - 8 * b));
  }
  const auto reply = engine::Platform::udp().Exchange(ntpHost, static_cast<uint16_t>(ntpPort), request, ntpTimeoutMs);
  if (!reply) {
    // Silence is only a warning; a reply that arrives but cannot be used is logged as an error by
    // refuse.
    engine::Log::Warning("NtpTime: no reply from the time server " + engine::Log::Escape(ntpHost));
    return 0.0;
  }
  // Returns the failure value itself, so each check below can log and leave in one statement.
  auto refuse = [](const std::string& reason) {
    engine::Log::Error("NtpTime: " + reason + " from the time server " + engine::Log::Escape(ntpHost));
    return 0.0;
  };
  if (reply->size() < packetBytes) return refuse("short reply (" + std::to_string(reply->size()) + " bytes)");
  if (reply->size() > packetBytes) return refuse("long reply (" + std::to_string(reply->size()) + " bytes)");
  const std::span<const uint8_t> bytes(reply->data(), reply->size());
  // The first byte packs three fields: leap indicator in the top two bits, version in the next
  // three, mode in the low three.
  const int leap = bytes[0] >> 6;
  const int mode = bytes[0] & 0x07;
  const int stratum = bytes[1];
  if (mode != 4) return refuse("reply not in server mode (mode " + std::to_string(mode) + ")");
  if (leap == 3) return refuse("reply from an unsynchronised clock (leap indicator 3)");
  if (stratum == 0) {
    // At stratum 0 the four bytes from offset 12 hold a text code from the server. They are raw
    // network bytes, hence the escaping.
    const std::string kissCode(reinterpret_cast<const char*>(bytes.data() + 12), 4);
    return refuse("refusal (stratum 0, code \"" + engine::Log::Escape(kissCode) + "\")");
  }
  if (stratum > 15) return refuse("reply with stratum " + std::to_string(stratum) + " (above 15)");
  if (!std::equal(request.begin() + transmitOffset, request.end(), bytes.begin() + originateOffset)) {
    return refuse("reply that does not echo the request's transmit time");
  }
  const uint64_t stamp = ReadBigEndian32(bytes, transmitOffset);
  const uint64_t fraction = ReadBigEndian32(bytes, transmitOffset + 4);
  if (stamp == 0 && fraction == 0) return refuse("reply without a transmit time");
  // The 32-bit seconds wrap on 7 February 2036. As usual for clients, a
  // stamp with its top bit set counts from 1900 (1968 to 2036), one without
  // it from that wrap (2036 to 2104).
  const uint64_t seconds = (stamp & 0x80000000u) != 0 ? stamp : stamp + 0x100000000ULL;
  // The era choice alone still admits 1968 and 1969. Refusing them keeps liveTimeUTC above 0 on
  // success, so its 0 can only mean failure.
  if (seconds <= static_cast<uint64_t>(ntpEpochOffset)) return refuse("transmit time not after 1970");
  // The fraction counts 1/2^32 of a second: 0x80000000 gives 500 ms. Both products fit in 64 bits,
  // and the sum is small enough for a double to hold exactly.
  const uint64_t milliseconds = seconds * 1000 + (fraction * 1000) / 0x100000000ULL;
  return static_cast<double>(milliseconds);
}

int64_t Utilities::liveTimeUTC() {
  // Rounded in double precision, ties to even: single precision would move
  // today's values in steps of 256 s.
  const double seconds = std::nearbyint(NtpTime() / 1000.0);
  if (!(seconds > 0.0)) {
    return 0;
  }
  return static_cast<int64_t>(seconds) - ntpEpochOffset;
}

int64_t Utilities::liveTime() {
  const int64_t utc = liveTimeUTC();
  // Without this test a failure would return the bare zone offset, such as 7200 at UTC+2, and look
  // like a time.
  if (utc == 0) {
    return 0;
  }
  return utc + LocalOffsetSeconds(utc);
}

// The result is already shifted by the zone offset. Passing it to SecondsToLocalDate, which
// expects UTC seconds, would add the offset twice.
int64_t Utilities::localTime() {
  const int64_t now = FloorDiv(NowUnixMilliseconds(), 1000);
  return now + LocalOffsetSeconds(now);
}

int Utilities::TimeInSeconds() {
  const std::time_t now = static_cast<std::time_t>(FloorDiv(NowUnixMilliseconds(), 1000));
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    return 0;
  }
  // 14:05:09 gives 50400 + 300 + 9 = 50709. The failure value 0 above is also the value at
  // midnight.
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

int Utilities::LiveToday() { return 0; }

std::chrono::sys_seconds Utilities::SecondsToDate(int64_t seconds) {
  return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}

std::chrono::local_seconds Utilities::SecondsToLocalDate(int64_t seconds) {
  return std::chrono::local_seconds(std::chrono::seconds(seconds + LocalOffsetSeconds(seconds)));
}

// Gives the start of the day that holds the moment, not the time left until midnight: 100000 gives
// 86400, and -1 gives -86400. The day is a local one only if the input is already local seconds.
int64_t Utilities::SecondsToMidnight(int64_t seconds) { return FloorDiv(seconds, 86400) * 86400; }

void Utilities::Haptic(HapticImpact /*impact*/) { Vibrate(60, 5); }

void Utilities::Haptic(HapticNotification /*notification*/) { Vibrate(60, 5); }

// The player's setting is tested here, so both Haptic overloads obey it.
void Utilities::Vibrate(long duration, int amplitude) {
  if (!Config::isHapticFeedbackEnabled()) {
    return;
  }
  engine::Platform::vibrator().Vibrate(duration, amplitude);
}

void Utilities::ResetStatics() {
  isInited = false;
  isPhoneX = false;
  groundRadius = 1.6f;
  ntpHost = defaultNtpHost;
  ntpPort = defaultNtpPort;
  ntpTimeoutMs = defaultNtpTimeoutMs;
  wallClockMilliseconds = &SystemClockMilliseconds;
}

}  // namespace Orvik
