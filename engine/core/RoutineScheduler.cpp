#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/Time.h"

namespace engine::detail {

namespace {

// Routine records share the coroutine frames' recycled blocks.
template <class T>
struct RecycledBlocks {
  using value_type = T;
  RecycledBlocks() = default;
  template <class U>
  RecycledBlocks(const RecycledBlocks<U>&) noexcept {}  // NOLINT: allocators convert implicitly
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateRoutineBlock(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { FreeRoutineBlock(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const RecycledBlocks<U>&) const noexcept {
    return true;
  }
};
}  // namespace

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine, uint64_t currentTick) {
  auto task = std::allocate_shared<RoutineTask>(RecycledBlocks<RoutineTask>());
  task->root = routine.Release();
  task->leaf = task->root;
  task->owner = owner;
  task->resumableFromTick = currentTick + 1;
  task->root.promise().task = task.get();
  ++owner->_routineCount;
  _tasks.push_back(task);
  Resume(task.get());
  return RoutineHandle(std::move(task));
}

void RoutineScheduler::Resume(RoutineTask* task) {
  task->wait = RoutineTask::Wait::None;
  task->until = nullptr;
  ++task->executing;
  task->leaf.resume();
  --task->executing;
  if (task->executing == 0 && (task->stopRequested || task->failed || task->root.done())) Finish(task);
}

void RoutineScheduler::Stop(RoutineTask* task) {
  if (task == nullptr || task->finished) return;
  if (task->executing > 0) {
    task->stopRequested = true;  // ends when control comes back here
    return;
  }
  Finish(task);
}

void RoutineScheduler::Finish(RoutineTask* task) {
  if (task->finished) return;
  task->finished = true;
  ++_finishedCount;
  if (task->owner != nullptr) --task->owner->_routineCount;
  task->owner = nullptr;
  // Destroying the outermost frame also destroys the nested routines it awaits.
  Routine::Handle root = task->root;
  task->root = {};
  task->leaf = {};
  ++_iterating;  // frame destructors may start or stop other routines
  if (root) root.destroy();
  --_iterating;
  Compact();
}

void RoutineScheduler::StopAll(Behaviour* owner) {
  if (owner->_routineCount == 0) return;
  ++_iterating;
  for (size_t i = 0; i < _tasks.size() && owner->_routineCount > 0; ++i) {
    RoutineTask* task = _tasks[i].get();
    if (task->owner != owner || task->finished) continue;
    if (task->executing > 0) {
      // Its code is on the stack: end it at its next wait, and forget the
      // owner now (it may be about to be freed).
      task->stopRequested = true;
      --owner->_routineCount;
      task->owner = nullptr;
    } else {
      Finish(task);
    }
  }
  --_iterating;
  if (_iterating == 0) Compact();
}

void RoutineScheduler::ResumeDue(uint64_t tick, double now) {
  ++_iterating;
  const size_t count = _tasks.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask* task = _tasks[i].get();
    if (task->finished || task->executing > 0 || task->resumableFromTick > tick) continue;
    bool due = false;
    switch (task->wait) {
      case RoutineTask::Wait::None:
      case RoutineTask::Wait::NextFrame: due = true; break;
      case RoutineTask::Wait::Seconds: due = now + Time::epsilon >= task->resumeTime; break;
      case RoutineTask::Wait::Until: due = UntilHolds(task); break;
    }
    if (due && !task->finished) Resume(task);
  }
  --_iterating;
  Compact();
}

bool RoutineScheduler::UntilHolds(RoutineTask* task) {
  if (task->until == nullptr) return true;
  // The condition is the routine's own code and lives in its frame: while it
  // runs the task counts as running, so a condition that stops the routine
  // (or deactivates or destroys its owner) only marks it, and the frame is
  // freed once the condition has returned.
  ++task->executing;
  bool holds = false;
  try {
    holds = task->until->Holds();
  } catch (...) {
    ReportCallbackException("Routine", task->owner);
    task->failed = true;
  }
  --task->executing;
  if (task->executing == 0 && (task->stopRequested || task->failed)) {
    Finish(task);
    return false;
  }
  return holds;
}

void RoutineScheduler::StopEverything() {
  ++_iterating;
  for (size_t i = 0; i < _tasks.size(); ++i) Stop(_tasks[i].get());
  --_iterating;
  Compact();
}

void RoutineScheduler::Compact() {
  if (_finishedCount == 0 || _iterating > 0) return;
  std::erase_if(_tasks, [](const std::shared_ptr<RoutineTask>& t) { return t->finished; });
  _finishedCount = 0;
}

}  // namespace engine::detail
