#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The IPv4 address a host name stands for, or the reason there is none.
struct HostLookupResult {
  std::optional<sockaddr_in> address;
  std::string error;
};

// Turns a host name and port into an address; may block.
using HostLookup = std::function<HostLookupResult(const std::string& host, std::uint16_t port)>;

// The system resolver: the first IPv4 address getaddrinfo gives.
HostLookupResult SystemHostLookup(const std::string& host, std::uint16_t port);

// Runs `lookup` on a thread of its own and waits for it at most `timeoutMs`.
// A lookup still running then is left to finish by itself and its answer is
// dropped, so the caller never waits longer than its time-out for a silent
// resolver.
HostLookupResult LookupWithin(const HostLookup& lookup, const std::string& host, std::uint16_t port, int timeoutMs);

}  // namespace engine
