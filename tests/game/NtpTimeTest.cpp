/*
 * Checks the time requests of Utilities against a one-shot UDP server run by the test itself. A
 * typical test starts a LocalTimeServer with a function that builds the reply, points ntpPort at
 * the port the server was given and calls NtpTime or liveTimeUTC, whose request the server thread
 * answers. NtpTime gives milliseconds counted from 1900, liveTimeUTC seconds counted from 1970,
 * and both give 0 on failure. Since a server answers one datagram, a test that wants a second
 * reply needs a new server.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/services/Utilities.h"

namespace Orvik {
namespace {

using ReplyMaker = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& request)>;

// A one-shot time server on 127.0.0.1: answers the first datagram with what
// `makeReply` makes of it, or stays silent when that is empty.
class LocalTimeServer {
 public:
  explicit LocalTimeServer(ReplyMaker makeReply) : _makeReply(std::move(makeReply)) {
    _socket = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back, so test runs
    // side by side do not collide.
    address.sin_port = 0;
    bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, once the socket and port are set, because Serve uses the socket from its first
    // step.
    _thread = std::thread([this] { Serve(); });
  }

  ~LocalTimeServer() {
    Stop();
    close(_socket);
  }

  uint16_t port() const { return _port; }
  // The request the server received (empty if none came); stops the server
  // first, so the serving thread no longer writes it.
  std::vector<uint8_t> request() {
    Stop();
    return _request;
  }

 private:
  void Stop() {
    _stop = true;
    // A thread can be joined once, and both request() and the destructor come here, hence the
    // test.
    if (_thread.joinable()) _thread.join();
  }

  void Serve() {
    while (!_stop) {
      pollfd descriptor{_socket, POLLIN, 0};
      // Waits at most 20 ms at a time so that a stop is noticed soon even if no datagram comes; a
      // blocking receive would hang the join.
      if (poll(&descriptor, 1, 20) <= 0) {
        continue;
      }
      std::vector<uint8_t> buffer(512);
      sockaddr_in sender{};
      socklen_t length = sizeof(sender);
      const ssize_t received =
          recvfrom(_socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length);
      if (received < 0) {
        continue;
      }
      buffer.resize(static_cast<size_t>(received));
      // Kept before the reply goes out, so a client that has its answer can rely on request()
      // holding what it sent.
      _request = buffer;
      const std::vector<uint8_t> reply = _makeReply(buffer);
      if (!reply.empty()) {
        sendto(_socket, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&sender), length);
      }
      return;
    }
  }

  ReplyMaker _makeReply;
  std::vector<uint8_t> _request;
  int _socket = -1;
  uint16_t _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _thread;
};

class NtpTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Platform::ResetStatics();
    engine::Platform::SetUdp(std::make_unique<engine::PosixUdpClient>());
    Utilities::ntpHost = "127.0.0.1";
  }
  void TearDown() override {
    // Brings back the built-in host, port and timeout that the tests overwrite.
    Utilities::ResetStatics();
    engine::Platform::ResetStatics();
  }
};

// A sound server reply to `request`: leap 0, version 3, server mode,
// stratum 2, the request's transmit time as originate time, and a transmit
// time of 0xE8754700 s and a quarter second (0x40000000 / 2^32).
std::vector<uint8_t> GoodReply(const std::vector<uint8_t>& request) {
  std::vector<uint8_t> reply(48, 0);
  // 0x1C is 00 011 100 in bits: leap 0, version 3, mode 4 (server).
  reply[0] = 0x1C;
  reply[1] = 2;
  // Bytes 40 to 47 of the request go to bytes 24 to 31 of the reply. A shorter request leaves the
  // echo at zero.
  if (request.size() >= 48) std::copy(request.begin() + 40, request.begin() + 48, reply.begin() + 24);
  reply[40] = 0xE8;
  reply[41] = 0x75;
  reply[42] = 0x47;
  reply[43] = 0x00;
  reply[44] = 0x40;
  return reply;
}

TEST_F(NtpTimeTest, AWellFormedReplyGivesTheExactMilliseconds) {
  LocalTimeServer server(GoodReply);
  Utilities::ntpPort = server.port();
  engine::LogCapture log;

  // 0xE8754700 is 3900000000 s, and the quarter second adds 250 ms. A double holds whole numbers
  // of this size exactly, so comparing for equality works.
  EXPECT_EQ(Utilities::NtpTime(), 3900000000250.0);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

  const std::vector<uint8_t> request = server.request();
  ASSERT_EQ(request.size(), 48u);
  EXPECT_EQ(request[0], 0x1B);
  for (size_t i = 1; i < 40; ++i) {
    EXPECT_EQ(request[i], 0) << i;
  }
}

TEST_F(NtpTimeTest, EachRequestCarriesAFreshTransmitTime) {
  std::vector<std::vector<uint8_t>> transmitTimes;
  for (int i = 0; i < 2; ++i) {
    LocalTimeServer server(GoodReply);
    Utilities::ntpPort = server.port();
    Utilities::NtpTime();
    const std::vector<uint8_t> request = server.request();
    ASSERT_EQ(request.size(), 48u);
    transmitTimes.emplace_back(request.begin() + 40, request.end());
  }
  // 64 random bits: equal only by a broken generator.
  EXPECT_NE(transmitTimes[0], transmitTimes[1]);
}

TEST_F(NtpTimeTest, AnUnsoundReplyGivesZeroAndOneErrorNamingTheReason) {
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
    const char* reason;
  };
  // The first bytes 0x1B, 0x1D and 0xDC set mode 3, mode 5 and leap indicator 3, and keep version
  // 3. 0x83AA7E80 is 2208988800, the seconds from 1900 to 1970; with the quarter second cleared it
  // is exactly the limit, which is refused too. 0x80 as the top byte gives an earlier time, and
  // its set top bit still places it in the era from 1900.
  const std::vector<Case> cases = {
      {"refusal", [](std::vector<uint8_t>& r) { r[1] = 0; std::copy_n("RATE", 4, r.begin() + 12); },
       "refusal (stratum 0, code \"RATE\")"},
      {"refusal with control bytes", [](std::vector<uint8_t>& r) { r[1] = 0; std::copy_n("\n\x1b[m", 4, r.begin() + 12); },
       "refusal (stratum 0, code \"\\n\\x1b[m\")"},
      {"stratum 16", [](std::vector<uint8_t>& r) { r[1] = 16; }, "reply with stratum 16 (above 15)"},
      {"short", [](std::vector<uint8_t>& r) { r.resize(47); }, "short reply (47 bytes)"},
      {"long", [](std::vector<uint8_t>& r) { r.resize(49); }, "long reply (49 bytes)"},
      {"client mode", [](std::vector<uint8_t>& r) { r[0] = 0x1B; }, "reply not in server mode (mode 3)"},
      {"broadcast mode", [](std::vector<uint8_t>& r) { r[0] = 0x1D; }, "reply not in server mode (mode 5)"},
      {"unsynchronised", [](std::vector<uint8_t>& r) { r[0] = 0xDC; },
       "reply from an unsynchronised clock (leap indicator 3)"},
      {"wrong echo", [](std::vector<uint8_t>& r) { r[31] ^= 0x01; },
       "reply that does not echo the request's transmit time"},
      {"before 1970", [](std::vector<uint8_t>& r) { r[40] = 0x80; }, "transmit time not after 1970"},
      {"1 January 1970", [](std::vector<uint8_t>& r) { std::copy_n("\x83\xAA\x7E\x80", 4, r.begin() + 40); r[44] = 0; },
       "transmit time not after 1970"},
      {"zero transmit time", [](std::vector<uint8_t>& r) { std::fill(r.begin() + 40, r.end(), 0); },
       "reply without a transmit time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalTimeServer server([&c](const std::vector<uint8_t>& request) {
      std::vector<uint8_t> reply = GoodReply(request);
      c.spoil(reply);
      return reply;
    });
    Utilities::ntpPort = server.port();
    engine::LogCapture log;

    EXPECT_EQ(Utilities::NtpTime(), 0.0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, std::string("NtpTime: ") + c.reason + " from the time server 127.0.0.1");
  }
}

// Replies past the 32-bit wrap of 7 February 2036 count in the next era.
TEST_F(NtpTimeTest, TheEraOfTheSecondsFollowsTheirTopBit) {
  struct Case {
    const char* name;
    uint32_t seconds;
    int64_t unixSeconds;
  };
  // ntpEpochOffset is the 2208988800 s from 1900 to 1970. With the top bit clear, 2^32 is added
  // first: seconds 0 give 4294967296 - 2208988800 = 2085978496.
  const std::vector<Case> cases = {
      {"2023, before the wrap", 0xE8754700u, 3900000000LL - Utilities::ntpEpochOffset},
      {"the last second before the wrap", 0xFFFFFFFFu, 4294967295LL - Utilities::ntpEpochOffset},
      {"the wrap itself, 2036-02-07 06:28:16", 0x00000000u, 2085978496LL},
      {"2040", 0x0BB6F000u, 4294967296LL + 0x0BB6F000LL - Utilities::ntpEpochOffset},
      {"the last second of the era from 2036", 0x7FFFFFFFu, 4294967296LL + 0x7FFFFFFFLL - Utilities::ntpEpochOffset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalTimeServer server([&c](const std::vector<uint8_t>& request) {
      std::vector<uint8_t> reply = GoodReply(request);
      // High byte first, by shifts of 24, 16, 8 and 0. The last byte set below matters for the
      // wrap case, where zero seconds with a zero fraction would be refused as a missing transmit
      // time; the 2^-32 s it adds vanishes in whole seconds.
      for (size_t b = 0; b < 4; ++b) reply[40 + b] = static_cast<uint8_t>(c.seconds >> (24 - 8 * b));
      reply[44] = 0;  // no fraction: a whole second
      reply[47] = 1;  // and a transmit time that is never all zero
      return reply;
    });
    Utilities::ntpPort = server.port();
    engine::LogCapture log;
    EXPECT_EQ(Utilities::liveTimeUTC(), c.unixSeconds);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  }
}

TEST_F(NtpTimeTest, ARefusalGivesNoLiveTime) {
  LocalTimeServer server([](const std::vector<uint8_t>& request) {
    std::vector<uint8_t> reply = GoodReply(request);
    // The transmit time stays sound, so the zero result shows that the refusal itself is heeded.
    reply[1] = 0;
    return reply;
  });
  Utilities::ntpPort = server.port();
  engine::LogCapture log;

  EXPECT_EQ(Utilities::liveTimeUTC(), 0);
}

TEST_F(NtpTimeTest, ASilentServerGivesZero) {
  LocalTimeServer server([](const std::vector<uint8_t>&) { return std::vector<uint8_t>(); });
  Utilities::ntpPort = server.port();
  // Shorter than the built-in 1000 ms, since the calls below run into the timeout.
  Utilities::ntpTimeoutMs = 100;
  engine::LogCapture log;

  EXPECT_EQ(Utilities::NtpTime(), 0.0);
  EXPECT_EQ(Utilities::liveTimeUTC(), 0);
  EXPECT_FALSE(log.Texts(engine::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace Orvik
