#pragma once

#include <cstdint>

namespace engine {

enum class NetworkReachability : std::int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

// Tells whether the device has some network.
class NetworkMonitor {
 public:
  virtual ~NetworkMonitor() = default;
  virtual NetworkReachability reachability() const = 0;
};

// Local area when some interface other than loopback is up and has an
// address, else not reachable.
class PosixNetworkMonitor : public NetworkMonitor {
 public:
  NetworkReachability reachability() const override;
};

// Reports whatever a test sets.
class RecordingNetworkMonitor : public NetworkMonitor {
 public:
  explicit RecordingNetworkMonitor(NetworkReachability initial = NetworkReachability::NotReachable)
      : value(initial) {}
  NetworkReachability reachability() const override { return value; }

  NetworkReachability value;
};

}  // namespace engine
