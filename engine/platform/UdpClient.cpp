/*
 * Sends one datagram and waits for one reply. The time the name lookup takes is deducted from the
 * time-out the socket gets. A failure at any step is logged as a warning and gives nullopt.
 */
#include "engine/platform/UdpClient.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <netinet/in.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/FileDescriptor.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> PosixUdpClient::Exchange(const std::string& host, std::uint16_t port,
                                                                  std::span<const std::uint8_t> request,
                                                                  int timeoutMs) {
  auto fail = [&](const std::string& reason) -> std::optional<std::vector<std::uint8_t>> {
    Log::Warning("UDP exchange with " + Log::Escape(host) + ":" + std::to_string(port) + " failed: " + reason);
    return std::nullopt;
  };

  const auto start = std::chrono::steady_clock::now();
  const HostLookupResult found = LookupWithin(_lookup, host, port, timeoutMs);
  if (!found.address) return fail(found.error);
  const sockaddr_in& address = *found.address;

  FileDescriptor socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP));
  if (socket.get() < 0) return fail(std::string("no socket (") + std::strerror(errno) + ")");
  // Connecting a UDP socket sends nothing: it fixes the peer, so send needs no address and recv
  // takes datagrams from that peer alone.
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return fail(std::string("cannot connect (") + std::strerror(errno) + ")");
  }

  // What the lookup left of the time-out; a zero time-out would mean "wait
  // for ever" to the socket.
  const auto spentMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  const long long leftMs = static_cast<long long>(timeoutMs) - spentMs;
  // With 2000 ms asked for and 500 spent, 1500 are left: tv_sec 1 and tv_usec 500000. When nothing
  // is left, the socket still gets 1 ms.
  int waitMs = leftMs > 0 ? static_cast<int>(leftMs) : 1;
  timeval timeout{};
  timeout.tv_sec = waitMs / 1000;
  timeout.tv_usec = static_cast<suseconds_t>((waitMs % 1000) * 1000);
  if (::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0 ||
      ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0) {
    return fail(std::string("cannot set the time-out (") + std::strerror(errno) + ")");
  }

  ssize_t sent = 0;
  // A signal can interrupt the call before anything is sent; that is no failure, so it is tried
  // again.
  do {
    sent = ::send(socket.get(), request.data(), request.size(), MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) return fail(std::string("send failed (") + std::strerror(errno) + ")");
  if (static_cast<std::size_t>(sent) != request.size()) return fail("request only partly sent");

  std::vector<std::uint8_t> reply(maxReplyBytes);
  ssize_t got = 0;
  do {
    // A datagram longer than maxReplyBytes is cut to that size and the rest is lost.
    got = ::recv(socket.get(), reply.data(), reply.size(), 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    // An expired SO_RCVTIMEO shows up as one of these two codes.
    if (errno == EAGAIN || errno == EWOULDBLOCK) return fail("no reply within " + std::to_string(waitMs) + " ms");
    return fail(std::string("receive failed (") + std::strerror(errno) + ")");
  }
  // An empty datagram gives zero bytes, so the caller gets an empty vector and not nullopt.
  reply.resize(static_cast<std::size_t>(got));
  return reply;
}

}  // namespace engine
