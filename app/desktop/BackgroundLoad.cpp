/*
 * Starts a load at construction and carries its result or exception through a future to Wait.
 */
#include "app/desktop/BackgroundLoad.h"

#include <exception>
#include <system_error>
#include <utility>

namespace OrvikDesktop {

BackgroundLoad::BackgroundLoad(std::function<bool()> load) : _load(std::move(load)) {
  try {
    _done = std::async(std::launch::async, [this] { return _load(); });
  } catch (const std::system_error&) {
    // No thread to be had: the load runs when it is waited for.
    _done = std::async(std::launch::deferred, [this] { return _load(); });
  }
}

// Finishes a load nobody waited for and drops its error; a deferred one would otherwise never run.
BackgroundLoad::~BackgroundLoad() {
  std::string ignored;
  if (!_waited) Wait(ignored);
}

bool BackgroundLoad::Wait(std::string& error) {
  _waited = true;
  // get() empties the future, so a second Wait ends here with false.
  if (!_done.valid()) return false;
  try {
    return _done.get();
  } catch (const std::exception& fault) {
    error = fault.what();
  } catch (...) {
    error = "an exception that is not a std::exception";
  }
  // Empty text would read as a load that reported its own error.
  if (error.empty()) error = "an exception without a message";
  return false;
}

}  // namespace OrvikDesktop
