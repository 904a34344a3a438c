#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/HostLookup.h"

namespace engine {

// One request datagram, one reply datagram.
class UdpClient {
 public:
  virtual ~UdpClient() = default;
  // Sends `request` to host:port and waits up to `timeoutMs` for the reply.
  // Returns the reply's bytes, or nullopt on any failure (name resolution,
  // socket, send, receive, time-out).
  virtual std::optional<std::vector<std::uint8_t>> Exchange(const std::string& host, std::uint16_t port,
                                                            std::span<const std::uint8_t> request,
                                                            int timeoutMs) = 0;
};

// IPv4 UDP over POSIX sockets: the first address the name resolves to, a
// connected socket with a receive time-out. The name lookup and the wait for
// the reply share the one time-out. Failures give a warning line naming the
// host, port and reason (never the payload).
class PosixUdpClient : public UdpClient {
 public:
  explicit PosixUdpClient(HostLookup lookup = SystemHostLookup) : _lookup(std::move(lookup)) {}

  // Replies longer than this are cut to it.
  static constexpr std::size_t maxReplyBytes = 512;

  std::optional<std::vector<std::uint8_t>> Exchange(const std::string& host, std::uint16_t port,
                                                    std::span<const std::uint8_t> request, int timeoutMs) override;

 private:
  HostLookup _lookup;
};

// Records each request and answers with what `answer` makes of it when set,
// else with `reply` (nullopt: no answer).
class RecordingUdpClient : public UdpClient {
 public:
  struct Request {
    std::string host;
    std::uint16_t port = 0;
    std::vector<std::uint8_t> bytes;
    int timeoutMs = 0;
  };

  std::optional<std::vector<std::uint8_t>> Exchange(const std::string& host, std::uint16_t port,
                                                    std::span<const std::uint8_t> request, int timeoutMs) override {
    requests.push_back({host, port, {request.begin(), request.end()}, timeoutMs});
    if (answer) return answer(requests.back().bytes);
    return reply;
  }

  std::function<std::optional<std::vector<std::uint8_t>>(const std::vector<std::uint8_t>& request)> answer;
  std::optional<std::vector<std::uint8_t>> reply;
  std::vector<Request> requests;
};

}  // namespace engine
