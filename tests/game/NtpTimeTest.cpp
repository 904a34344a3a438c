#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/services/Utilities.h"

namespace Orvik {
namespace {

// A one-shot time server on 127.0.0.1: answers the first datagram with
// `reply`, or stays silent when `reply` is empty.
class LocalTimeServer {
 public:
  explicit LocalTimeServer(std::vector<uint8_t> reply) : _reply(std::move(reply)) {
    _socket = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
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
    if (_thread.joinable()) _thread.join();
  }

  void Serve() {
    while (!_stop) {
      pollfd descriptor{_socket, POLLIN, 0};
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
      _request = buffer;
      if (!_reply.empty()) {
        sendto(_socket, _reply.data(), _reply.size(), 0, reinterpret_cast<sockaddr*>(&sender), length);
      }
      return;
    }
  }

  std::vector<uint8_t> _reply;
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
    Utilities::ResetStatics();
    engine::Platform::ResetStatics();
  }
};

TEST_F(NtpTimeTest, AWellFormedReplyGivesTheExactMilliseconds) {
  std::vector<uint8_t> reply(48, 0);
  reply[0] = 0x1C;
  // Transmit time: 0xE8754700 s and a quarter second (0x40000000 / 2^32).
  reply[40] = 0xE8;
  reply[41] = 0x75;
  reply[42] = 0x47;
  reply[43] = 0x00;
  reply[44] = 0x40;
  LocalTimeServer server(reply);
  Utilities::ntpPort = server.port();

  EXPECT_EQ(Utilities::NtpTime(), 3900000000250.0);

  const std::vector<uint8_t> request = server.request();
  ASSERT_EQ(request.size(), 48u);
  EXPECT_EQ(request[0], 0x1B);
  for (size_t i = 1; i < request.size(); ++i) {
    EXPECT_EQ(request[i], 0) << i;
  }
}

TEST_F(NtpTimeTest, AShortReplyGivesZeroAndAnErrorLine) {
  LocalTimeServer server(std::vector<uint8_t>(47, 0xFF));
  Utilities::ntpPort = server.port();
  engine::LogCapture log;

  EXPECT_EQ(Utilities::NtpTime(), 0.0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NtpTime: short reply from the time server 127.0.0.1 (47 bytes)"))
      << testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

TEST_F(NtpTimeTest, ASilentServerGivesZero) {
  LocalTimeServer server({});
  Utilities::ntpPort = server.port();
  Utilities::ntpTimeoutMs = 100;
  engine::LogCapture log;

  EXPECT_EQ(Utilities::NtpTime(), 0.0);
  EXPECT_EQ(Utilities::liveTimeUTC(), 0);
  EXPECT_FALSE(log.Texts(engine::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace Orvik
