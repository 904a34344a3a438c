/*
 * Walks the interface list of getifaddrs and stops at the first entry that is up, is not loopback
 * and has an IPv4 or IPv6 address.
 */
#include "engine/platform/NetworkMonitor.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

NetworkReachability PosixNetworkMonitor::reachability() const {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool found = false;
  for (ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
    // getifaddrs gives a null address for an interface that has none.
    if (entry->ifa_addr == nullptr) continue;
    int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = entry->ifa_flags;
    found = (flags & IFF_UP) != 0 && (flags & IFF_LOOPBACK) == 0;
  }
  ::freeifaddrs(list);
  return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
