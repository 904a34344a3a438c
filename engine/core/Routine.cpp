#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = other._handle;
    other._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = _handle.promise();
  child.parent = parent;
  child.task = parent.promise().task;
  return _handle;  // start the nested routine right away
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  detail::RoutineTask* task = promise.task;
  // A nested routine hands control straight back to the routine awaiting it,
  // unless the whole task failed.
  if (promise.parent && (task == nullptr || !task->failed)) return promise.parent;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("Routine stopped by an exception: " + what);
  if (task != nullptr) task->failed = true;
}

namespace {
detail::RoutineTask* WaitingTask(Routine::Handle waiting) {
  detail::RoutineTask* task = waiting.promise().task;
  if (task != nullptr) task->leaf = waiting;
  return task;
}
}  // namespace

void Seconds::await_suspend(Routine::Handle waiting) const noexcept {
  if (detail::RoutineTask* task = WaitingTask(waiting)) {
    task->wait = detail::RoutineTask::Wait::Seconds;
    task->resumeTime = Time::timeAsDouble() + static_cast<double>(seconds);
  }
}

void NextFrame::await_suspend(Routine::Handle waiting) const noexcept {
  if (detail::RoutineTask* task = WaitingTask(waiting)) task->wait = detail::RoutineTask::Wait::NextFrame;
}

void Until::await_suspend(Routine::Handle waiting) const noexcept {
  if (detail::RoutineTask* task = WaitingTask(waiting)) {
    task->wait = detail::RoutineTask::Wait::Until;
    task->until = this;
  }
}

bool RoutineHandle::isRunning() const { return _task != nullptr && !_task->finished; }

}  // namespace engine
