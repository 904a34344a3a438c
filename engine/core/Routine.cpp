#include "engine/core/Routine.h"

#include <array>
#include <exception>
#include <new>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
namespace {
#if defined(__SANITIZE_ADDRESS__)
#define ORVIK_ROUTINE_BLOCKS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVIK_ROUTINE_BLOCKS_ON_HEAP 1
#endif
#endif

constexpr std::size_t kBlockGranule = 64;
#ifdef ORVIK_ROUTINE_BLOCKS_ON_HEAP
// Recycling would hide a use of a freed frame from the address sanitizer.
constexpr std::size_t kPooledSizeClasses = 0;
#else
constexpr std::size_t kPooledSizeClasses = 64;  // blocks up to 4 KiB are recycled
#endif

struct FreeBlock {
  FreeBlock* next;
};
// Never destroyed: a scene torn down at exit may still hand blocks back.
thread_local std::array<FreeBlock*, kPooledSizeClasses + 1> freeBlocks{};

std::size_t SizeClass(std::size_t size) { return (size + kBlockGranule - 1) / kBlockGranule; }
}  // namespace

void* AllocateRoutineBlock(std::size_t size) {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass == 0 || sizeClass > kPooledSizeClasses) return ::operator new(size);
  FreeBlock*& head = freeBlocks[sizeClass];
  if (head == nullptr) return ::operator new(sizeClass * kBlockGranule);
  FreeBlock* block = head;
  head = block->next;
  return block;
}

void FreeRoutineBlock(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass == 0 || sizeClass > kPooledSizeClasses) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = freeBlocks[sizeClass];
  head = ::new (block) FreeBlock{head};
}
}  // namespace detail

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
  // The task resumes whichever frame runs now, so a wait on an awaitable of
  // another kind (which records nothing) resumes the right frame next frame.
  if (child.task != nullptr) child.task->leaf = _handle;
  return _handle;  // start the nested routine right away
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  detail::RoutineTask* task = promise.task;
  // A nested routine hands control straight back to the routine awaiting it,
  // unless the whole task failed.
  if (promise.parent && (task == nullptr || !task->failed)) {
    if (task != nullptr) task->leaf = promise.parent;
    return promise.parent;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  detail::ReportCallbackException("Routine", task != nullptr ? task->owner : nullptr);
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
    // NaN from bad content waits one frame instead of forever.
    const double wait = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    task->resumeTime = Time::timeAsDouble() + wait;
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
