#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

// Names the calling thread in the engine's messages ("main", "loading"); a
// thread never named reads as "thread <id>".
void SetThreadName(std::string_view name);
std::string ThreadName();

// The one thread that may use what it guards (a scene and every object in
// it): engine objects are never shared between threads. The thread that
// makes it owns it; Release, called by the owner, hands it over, and the
// next thread to Check takes it. In debug builds a Check from any other
// thread writes an error line naming that thread and the owner and stops
// the program there; release builds check nothing.
class ThreadOwner {
 public:
  ThreadOwner();
  ThreadOwner(const ThreadOwner&) = delete;
  ThreadOwner& operator=(const ThreadOwner&) = delete;

  void Release();
  // `subject` and `entry` name what was called in the message (the scene's
  // name, "Scene::Tick"); nothing is built unless the check fails.
  void Check(std::string_view subject, std::string_view entry) const;

 private:
  void Adopt() const;

  mutable std::atomic<std::thread::id> _owner;
  // Written only by the owning thread, when it takes ownership.
  mutable std::string _ownerName;
};

}  // namespace engine
