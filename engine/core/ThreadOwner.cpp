/*
 * Ties an object to one thread by storing that thread's id, where the empty id means nobody owns
 * it. Construction adopts the calling thread, Release empties the id, and in debug builds the next
 * Check adopts its own caller or aborts on a mismatch.
 */
#include "engine/core/ThreadOwner.h"

#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Each thread's own name; the engine's only thread-local state.
thread_local std::string currentThreadName;
}  // namespace

void SetThreadName(std::string_view name) { currentThreadName = name; }

std::string ThreadName() {
  if (!currentThreadName.empty()) return "\"" + currentThreadName + "\"";
  std::ostringstream id;
  id << "thread " << std::this_thread::get_id();
  return id.str();
}

ThreadOwner::ThreadOwner() { Adopt(); }

void ThreadOwner::Adopt() const {
  _ownerName = ThreadName();
  // Stored after the name with release order, so a thread whose acquire load in Check sees this id
  // also sees the matching name.
  _owner.store(std::this_thread::get_id(), std::memory_order_release);
}

void ThreadOwner::Release() { _owner.store(std::thread::id(), std::memory_order_release); }

void ThreadOwner::Check(std::string_view subject, std::string_view entry) const {
#ifdef NDEBUG
  (void)subject;
  (void)entry;
#else
  const std::thread::id owner = _owner.load(std::memory_order_acquire);
  if (owner == std::this_thread::get_id()) return;
  if (owner == std::thread::id()) {
    Adopt();
    return;
  }
  const std::string whose(subject);
  Log::Error(std::string(entry) + " of " + whose + " called on " + ThreadName() + ", but " + whose + " belongs to " +
             _ownerName +
             ": engine objects are used by one thread only (hand them over with Release)");
  std::abort();
#endif
}

}  // namespace engine
