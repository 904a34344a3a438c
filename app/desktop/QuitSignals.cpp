#include "app/desktop/QuitSignals.h"

#include <signal.h>

#include <atomic>

namespace OrvikDesktop {

namespace {

std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnQuitSignal(int /*signal*/) { quitRequested.store(true, std::memory_order_relaxed); }

}  // namespace

void QuitSignals::Install() {
  struct sigaction action = {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // Once handled, the signal's default action is back for the next one.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::requested() { return quitRequested.load(std::memory_order_relaxed); }

}  // namespace OrvikDesktop
