#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;

namespace detail {
struct RoutineTask;
class RoutineScheduler;

// Coroutine frames and routine records are recycled through per-size free
// lists, so starting and nesting routines stops allocating once a battle has
// warmed up. Blocks above a few KiB go straight to the heap.
void* AllocateRoutineBlock(std::size_t size);
void FreeRoutineBlock(void* block, std::size_t size) noexcept;
}  // namespace detail

// A routine: a member function of a Behaviour that returns Routine and waits
// with co_await (Seconds, NextFrame, Until, or another Routine, which runs
// nested to its end). Nothing runs until Behaviour::StartRoutine (or an
// awaiting routine) starts it; then it runs synchronously to its first wait.
// Take parameters by value: a reference parameter dangles after the first wait.
//
//   engine::Routine Fader::Fade(float from, float to, float duration) {
//     for (float t = 0; t < duration; t += engine::Time::deltaTime()) {
//       Apply(from + (to - from) * t / duration);
//       co_await engine::NextFrame{};
//     }
//   }
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineTask* task = nullptr;
    Handle parent;  // the routine awaiting this one, if nested

    static void* operator new(std::size_t size) { return detail::AllocateRoutineBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::FreeRoutineBlock(block, size); }

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;
  };

  Routine() = default;
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(_handle); }

  // co_await on a Routine runs it nested; the awaiting routine continues in
  // the same frame the nested one ends.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class detail::RoutineScheduler;
  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

  Handle _handle;
};

// Waits until this many seconds of game time have passed (counted in double
// with a small tolerance, so 60 frames of 1/60 s end a 1 s wait). Zero,
// less or NaN waits one frame.
struct Seconds {
  float seconds = 0.0f;

  explicit Seconds(float value) : seconds(value) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};

// Waits for the next frame (resumes in the next frame's routine phase).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the condition holds: checked at once (no wait if already
// true), then once per frame in the routine phase. An empty condition counts
// as true.
class Until {
 public:
  explicit Until(std::function<bool()> condition) : _condition(std::move(condition)) {}
  bool await_ready() const { return !_condition || _condition(); }
  void await_suspend(Routine::Handle waiting) const noexcept;
  void await_resume() const noexcept {}

  bool Holds() const { return !_condition || _condition(); }

 private:
  std::function<bool()> _condition;
};

// Names a started routine so it can be stopped. Default: no routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // True from StartRoutine until the routine ends or is stopped.
  bool isRunning() const;
  explicit operator bool() const { return isRunning(); }
  bool operator==(const RoutineHandle& other) const { return _task == other._task; }

 private:
  friend class detail::RoutineScheduler;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineTask> task) : _task(std::move(task)) {}

  std::shared_ptr<detail::RoutineTask> _task;
};

}  // namespace engine
