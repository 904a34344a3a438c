/*
 * Resolves a host name to an IPv4 address and bounds how long the caller waits for it.
 * LookupWithin runs the given lookup on a detached thread and sleeps on a condition variable until
 * the answer or the time-out comes. Both sides hold the PendingLookup through a shared_ptr, so a
 * late answer still has somewhere to go.
 */
#include "engine/platform/HostLookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// Shared by the waiting caller and the lookup thread; whichever leaves last
// frees it.
struct PendingLookup {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  HostLookupResult result;
};

}  // namespace

HostLookupResult SystemHostLookup(const std::string& host, std::uint16_t port) {
  // Asking for one socket type keeps getaddrinfo from listing the same address once per type.
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  addrinfo* list = nullptr;
  const int resolved = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list);
  HostLookupResult result;
  if (resolved != 0 || list == nullptr) {
    result.error = std::string("cannot resolve the host (") + ::gai_strerror(resolved) + ")";
  } else if (list->ai_addrlen < sizeof(sockaddr_in)) {
    result.error = "cannot resolve the host (unexpected address size)";
  } else {
    sockaddr_in address{};
    std::memcpy(&address, list->ai_addr, sizeof address);
    result.address = address;
  }
  if (list != nullptr) ::freeaddrinfo(list);
  return result;
}

HostLookupResult LookupWithin(const HostLookup& lookup, const std::string& host, std::uint16_t port, int timeoutMs) {
  auto pending = std::make_shared<PendingLookup>();
  try {
    // Captured by value, as the thread may outlive this call and its arguments. The lookup runs
    // before the mutex is taken, so a slow one does not hold up the waiting caller.
    std::thread([pending, lookup, host, port] {
      HostLookupResult result = lookup(host, port);
      std::lock_guard<std::mutex> lock(pending->mutex);
      pending->result = std::move(result);
      pending->finished = true;
      pending->done.notify_all();
    }).detach();
  } catch (const std::system_error& error) {
    return {std::nullopt, std::string("cannot start the name lookup (") + error.what() + ")"};
  }
  std::unique_lock<std::mutex> lock(pending->mutex);
  // Zero or a negative time-out still waits 1 ms.
  const auto waitMs = std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 1);
  // The predicate covers an answer that came before the wait began, and spurious wake-ups.
  if (!pending->done.wait_for(lock, waitMs, [&] { return pending->finished; })) {
    return {std::nullopt, "name lookup took longer than " + std::to_string(waitMs.count()) + " ms"};
  }
  return std::move(pending->result);
}

}  // namespace engine
