#include "engine/platform/UdpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A UDP socket on 127.0.0.1 at a free port. When it echoes, it answers
// the first datagram with the same bytes; otherwise it stays silent.
class LocalUdpServer {
 public:
  explicit LocalUdpServer(bool echoes) {
    _fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    if (echoes) {
      timeval wait{5, 0};  // never outlive a failed test for long
      ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      _thread = std::thread([this] { EchoOnce(); });
    }
  }
  ~LocalUdpServer() {
    if (_thread.joinable()) _thread.join();
    ::close(_fd);
  }
  LocalUdpServer(const LocalUdpServer&) = delete;
  LocalUdpServer& operator=(const LocalUdpServer&) = delete;

  std::uint16_t port() const { return _port; }

 private:
  void EchoOnce() {
    std::uint8_t buffer[1024];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    ssize_t got = ::recvfrom(_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (got >= 0) {
      ::sendto(_fd, buffer, static_cast<std::size_t>(got), 0, reinterpret_cast<sockaddr*>(&from), length);
    }
  }

  int _fd = -1;
  std::uint16_t _port = 0;
  std::thread _thread;
};

std::vector<std::uint8_t> NtpRequest() {
  std::vector<std::uint8_t> request(48, 0);
  request[0] = 0x1B;
  return request;
}

TEST(PosixUdpClient, ReturnsTheReplyOfALocalServer) {
  LocalUdpServer server(/*echoes=*/true);
  PosixUdpClient client;
  auto request = NtpRequest();
  request[47] = 0xAB;

  auto reply = client.Exchange("127.0.0.1", server.port(), request, 2000);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, request);
}

TEST(PosixUdpClient, CutsAnOversizedReplyToTheBuffer) {
  LocalUdpServer server(/*echoes=*/true);
  PosixUdpClient client;
  std::vector<std::uint8_t> request(PosixUdpClient::maxReplyBytes + 100, 7);

  auto reply = client.Exchange("localhost", server.port(), request, 2000);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->size(), PosixUdpClient::maxReplyBytes);
}

TEST(PosixUdpClient, FailuresGiveNothingAndAWarning) {
  LocalUdpServer silent(/*echoes=*/false);
  std::uint16_t closedPort = 0;
  {
    LocalUdpServer closed(/*echoes=*/false);
    closedPort = closed.port();
  }
  struct Case {
    const char* name;
    std::string host;
    std::uint16_t port;
  };
  const std::vector<Case> cases = {
      {"silent server", "127.0.0.1", silent.port()},
      {"nobody listening", "127.0.0.1", closedPort},
      {"unresolvable host", "", 123},
  };
  PosixUdpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(client.Exchange(c.host, c.port, NtpRequest(), 50), std::nullopt);
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Warning)[0].find(std::to_string(c.port)), std::string::npos);
  }
}

TEST(RecordingUdpClient, RecordsRequestsAndGivesTheCannedReply) {
  RecordingUdpClient client;
  EXPECT_EQ(client.Exchange("time.example.com", 123, NtpRequest(), 1000), std::nullopt);
  client.reply = std::vector<std::uint8_t>{1, 2, 3};
  EXPECT_EQ(client.Exchange("time.example.com", 123, NtpRequest(), 1000), client.reply);
  ASSERT_EQ(client.requests.size(), 2u);
  EXPECT_EQ(client.requests[0].host, "time.example.com");
  EXPECT_EQ(client.requests[0].port, 123);
  EXPECT_EQ(client.requests[0].bytes, NtpRequest());
  EXPECT_EQ(client.requests[0].timeoutMs, 1000);
}

}  // namespace
}  // namespace engine
