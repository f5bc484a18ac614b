#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine BoardManager::DelayedCloseContainers(float delay) {
//     co_await WaitForSeconds(delay);   // scaled time: held while the time scale is 0
//     ...
//   }
//   StartRoutine(DelayedCloseContainers(delayClosingCandidates));
//
// A routine runs at once up to its first wait. The runtime resumes it in the frame's routine step
// once its wait is over (never in the frame it started waiting), or in the end-of-frame step for
// WaitForEndOfFrame. Stopping a routine or destroying its owner destroys the coroutine unrun.
// A routine that throws ends there; the runtime reports it as a warning.

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/coroutine.h"

namespace tw {

// Names a routine among its owner's; 0 is none.
using RoutineId = int;

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait pending;          // set by the awaiter, turned into a deadline by the scheduler
    double deadline = 0;          // in the clock of `pending.kind`
    std::uint64_t waitFrame = 0;  // the frame in which the wait began
    std::exception_ptr fault;     // what the routine threw, for the runtime to report

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { fault = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Done() const { return !handle_ || handle_.done(); }
  Handle GetHandle() const { return handle_; }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().pending = wait; }
  void await_resume() const noexcept {}
};

inline RoutineAwaiter WaitForSeconds(double seconds) {
  return {{WaitKind::ScaledSeconds, seconds}};
}
inline RoutineAwaiter WaitForSecondsRealtime(double seconds) {
  return {{WaitKind::RealSeconds, seconds}};
}
inline RoutineAwaiter WaitForNextFrame() {
  return {{WaitKind::NextFrame, 0}};
}
inline RoutineAwaiter WaitForEndOfFrame() {
  return {{WaitKind::EndOfFrame, 0}};
}

}  // namespace tw
