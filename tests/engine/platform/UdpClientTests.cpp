#include "engine/platform/UdpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A UDP socket on 127.0.0.1 at a free port. When it echoes, it answers
// the first datagram with the same bytes; otherwise it stays silent.
class LocalUdpServer {
 public:
  // The port is left at 0 for bind, which makes the system pick a free one; getsockname then reads
  // back which one it was. The receive time-out is set before the thread starts, so the thread
  // can't block without it.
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
  // The thread must end before the descriptor is closed, because it may still be receiving on it.
  // If no datagram ever comes, this join takes up to the five seconds of the receive time-out.
  ~LocalUdpServer() {
    if (_thread.joinable()) _thread.join();
    ::close(_fd);
  }
  LocalUdpServer(const LocalUdpServer&) = delete;
  LocalUdpServer& operator=(const LocalUdpServer&) = delete;

  std::uint16_t port() const { return _port; }

 private:
  // Datagrams longer than 1024 bytes are cut here, so an echo is never longer than that.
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
  // Marking the last byte makes a reply that lost its tail, or had it zeroed, differ from the
  // request.
  request[47] = 0xAB;

  auto reply = client.Exchange("127.0.0.1", server.port(), request, 2000);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, request);
}

TEST(PosixUdpClient, CutsAnOversizedReplyToTheBuffer) {
  LocalUdpServer server(/*echoes=*/true);
  PosixUdpClient client;
  // 100 bytes more than the client keeps. The server echoes at most 1024 bytes, so maxReplyBytes
  // must stay below that for the client to have anything to cut.
  std::vector<std::uint8_t> request(PosixUdpClient::maxReplyBytes + 100, 7);

  auto reply = client.Exchange("localhost", server.port(), request, 2000);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->size(), PosixUdpClient::maxReplyBytes);
}

TEST(PosixUdpClient, FailuresGiveNothingAndAWarning) {
  LocalUdpServer silent(/*echoes=*/false);
  // A server that is created and destroyed at once yields a port number that was free a moment
  // ago, with no socket left on it.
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
    // The silent server has a bound socket that takes the datagram and never answers, so this case
    // lasts the full 50 ms.
    EXPECT_EQ(client.Exchange(c.host, c.port, NtpRequest(), 50), std::nullopt);
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Warning)[0].find(std::to_string(c.port)), std::string::npos);
  }
}

TEST(PosixUdpClient, ASilentResolverIsBoundedByTheTimeOut) {
  // The lookup blocks until the test lets it go; the exchange must give up
  // on it at its time-out, while the lookup is still blocked.
  auto release = std::make_shared<std::promise<void>>();
  // The promises and the flag are shared with the lookup because it is still running when Exchange
  // returns; it must own what it touches.
  auto finished = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  std::future<void> lookupFinished = finished->get_future();
  auto lookupEnded = std::make_shared<std::atomic<bool>>(false);
  PosixUdpClient client([released, finished, lookupEnded](const std::string&, std::uint16_t) {
    // The wait is capped at 60 seconds so that a lookup nobody releases still ends.
    released.wait_for(std::chrono::seconds(60));
    lookupEnded->store(true);
    finished->set_value();
    return HostLookupResult{std::nullopt, "silent"};
  });
  LogCapture log;

  EXPECT_EQ(client.Exchange("time.example.com", 123, NtpRequest(), 50), std::nullopt);
  // The flag is still false, which proves that Exchange returned while the lookup was blocked and
  // did not wait for it.
  EXPECT_FALSE(lookupEnded->load());
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"UDP exchange with time.example.com:123 failed: name lookup took longer than 50 ms"});

  // Lets the lookup go and waits for it, so it isn't left blocked after the test.
  release->set_value();
  lookupFinished.wait();
}

TEST(PosixUdpClient, AnInjectedLookupChoosesTheAddress) {
  LocalUdpServer server(/*echoes=*/true);
  // Only the made-up name resolves, and it leads to loopback, so a reply proves that the client
  // used this lookup. The port arrives in host order and sockaddr_in needs network order, hence
  // htons.
  PosixUdpClient client([](const std::string& host, std::uint16_t port) {
    if (host != "time.example.com") return HostLookupResult{std::nullopt, "unknown host"};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return HostLookupResult{address, ""};
  });

  auto reply = client.Exchange("time.example.com", server.port(), NtpRequest(), 2000);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, NtpRequest());
}

TEST(RecordingUdpClient, RecordsRequestsAndGivesTheCannedReply) {
  RecordingUdpClient client;
  EXPECT_EQ(client.Exchange("time.example.com", 123, NtpRequest(), 1000), std::nullopt);
  client.reply = std::vector<std::uint8_t>{1, 2, 3};
  EXPECT_EQ(client.Exchange("time.example.com", 123, NtpRequest(), 1000), client.reply);
  // The first call is recorded too, although no reply was set and it returned nothing.
  ASSERT_EQ(client.requests.size(), 2u);
  EXPECT_EQ(client.requests[0].host, "time.example.com");
  EXPECT_EQ(client.requests[0].port, 123);
  EXPECT_EQ(client.requests[0].bytes, NtpRequest());
  EXPECT_EQ(client.requests[0].timeoutMs, 1000);
}

}  // namespace
}  // namespace engine
