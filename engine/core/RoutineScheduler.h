#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class Until;

namespace detail {

// One started routine: the outermost coroutine frame (owned) and the
// innermost one currently waiting, with what it waits for.
struct RoutineTask {
  enum class Wait : int32_t { None = 0, NextFrame = 1, Seconds = 2, Until = 3 };

  Routine::Handle root;
  Routine::Handle leaf;
  Behaviour* owner = nullptr;
  Wait wait = Wait::None;
  double resumeTime = 0.0;
  const Until* until = nullptr;
  uint64_t resumableFromTick = 0;
  int executing = 0;  // > 0 while its code is on the stack
  bool finished = false;
  bool failed = false;
  bool stopRequested = false;
};

// The routines of one scene, resumed once per frame in start order.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour* owner, Routine routine, uint64_t currentTick);
  void Stop(RoutineTask* task);
  void Stop(const RoutineHandle& handle) { Stop(handle._task.get()); }
  void StopAll(Behaviour* owner);
  // Resumes every routine whose wait is over; routines started during this
  // tick wait for the next one.
  void ResumeDue(uint64_t tick, double now);
  void StopEverything();
  size_t runningCount() const { return _tasks.size() - _finishedCount; }

 private:
  void Resume(RoutineTask* task);
  // Checks the condition of an Until wait; false if the check ended the task.
  bool UntilHolds(RoutineTask* task);
  void Finish(RoutineTask* task);
  void Compact();

  std::vector<std::shared_ptr<RoutineTask>> _tasks;
  size_t _finishedCount = 0;
  int _iterating = 0;
};

}  // namespace detail
}  // namespace engine
