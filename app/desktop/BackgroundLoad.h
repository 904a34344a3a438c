#pragma once

#include <functional>
#include <future>
#include <string>

namespace OrvikDesktop {

// Runs a load on a helper thread while the caller does its own part, and
// hands back its outcome. An exception thrown by the load does not escape
// into the caller (nor end the process): it becomes the load's error text.
class BackgroundLoad {
 public:
  // The load returns false after reporting its own error, or throws.
  explicit BackgroundLoad(std::function<bool()> load);
  ~BackgroundLoad();
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;

  // Waits for the load to end: true when it succeeded. False when it returned
  // false (`error` left empty: it reported itself) or threw (`error` says
  // what was thrown).
  bool Wait(std::string& error);

 private:
  std::function<bool()> _load;
  std::future<bool> _done;
  bool _waited = false;
};

}  // namespace OrvikDesktop
