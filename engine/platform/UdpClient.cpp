#include "engine/platform/UdpClient.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

class Socket {
 public:
  explicit Socket(int fd) : _fd(fd) {}
  ~Socket() {
    if (_fd >= 0) ::close(_fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int get() const { return _fd; }

 private:
  int _fd;
};

class AddressList {
 public:
  ~AddressList() {
    if (list != nullptr) ::freeaddrinfo(list);
  }
  addrinfo* list = nullptr;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> PosixUdpClient::Exchange(const std::string& host, std::uint16_t port,
                                                                  std::span<const std::uint8_t> request,
                                                                  int timeoutMs) {
  auto fail = [&](const std::string& reason) -> std::optional<std::vector<std::uint8_t>> {
    Log::Warning("UDP exchange with " + host + ":" + std::to_string(port) + " failed: " + reason);
    return std::nullopt;
  };

  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  AddressList addresses;
  int resolved = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses.list);
  if (resolved != 0 || addresses.list == nullptr) {
    return fail(std::string("cannot resolve the host (") + ::gai_strerror(resolved) + ")");
  }
  const addrinfo& first = *addresses.list;

  Socket socket(::socket(first.ai_family, first.ai_socktype | SOCK_CLOEXEC, first.ai_protocol));
  if (socket.get() < 0) return fail(std::string("no socket (") + std::strerror(errno) + ")");
  if (::connect(socket.get(), first.ai_addr, first.ai_addrlen) != 0) {
    return fail(std::string("cannot connect (") + std::strerror(errno) + ")");
  }

  // A zero time-out would mean "wait for ever" to the socket.
  int waitMs = timeoutMs > 0 ? timeoutMs : 1;
  timeval timeout{};
  timeout.tv_sec = waitMs / 1000;
  timeout.tv_usec = static_cast<suseconds_t>((waitMs % 1000) * 1000);
  if (::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0 ||
      ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0) {
    return fail(std::string("cannot set the time-out (") + std::strerror(errno) + ")");
  }

  ssize_t sent = 0;
  do {
    sent = ::send(socket.get(), request.data(), request.size(), MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) return fail(std::string("send failed (") + std::strerror(errno) + ")");
  if (static_cast<std::size_t>(sent) != request.size()) return fail("request only partly sent");

  std::vector<std::uint8_t> reply(maxReplyBytes);
  ssize_t got = 0;
  do {
    got = ::recv(socket.get(), reply.data(), reply.size(), 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK) return fail("no reply within " + std::to_string(waitMs) + " ms");
    return fail(std::string("receive failed (") + std::strerror(errno) + ")");
  }
  reply.resize(static_cast<std::size_t>(got));
  return reply;
}

}  // namespace engine
