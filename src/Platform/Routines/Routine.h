#pragma once
// Routines: C++20 coroutines run by the frame scheduler.
//
//   Platform::Routine Blink() {
//     co_await Platform::WaitForSeconds(0.5f);
//     ...
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait. Every wait lasts at least
// until the next frame's routine phase, except WaitForEndOfFrame (this
// frame's end) and waiting on a routine that has already finished.
#include <exception>
#include <functional>
#include <memory>

#include "Platform/Routines/Coroutine.h"

namespace Platform {

struct RoutineState;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Condition, Routine };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::function<bool()> condition;
  bool conditionValue = true;  // resume when condition() == conditionValue
  std::weak_ptr<RoutineState> child;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineState* state = nullptr;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// A started routine; empty when the routine could not start. Waiting on it
// (co_await handle) resumes the waiter when it finishes or is stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  explicit operator bool() const { return !state_.expired(); }
  const std::weak_ptr<RoutineState>& State() const { return state_; }
  bool operator==(const RoutineHandle& o) const {
    return !state_.owner_before(o.state_) && !o.state_.owner_before(state_);
  }

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<RoutineState> state_;
};

namespace detail {
struct SimpleWait {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// One frame.
inline detail::SimpleWait NextFrame() { return {{WaitKind::NextFrame}}; }
// Seconds of scaled game time (never ends while the time scale is 0).
inline detail::SimpleWait WaitForSeconds(double s) { return {{WaitKind::ScaledSeconds, s}}; }
// Seconds of real time, whatever the time scale.
inline detail::SimpleWait WaitForSecondsRealtime(double s) { return {{WaitKind::RealSeconds, s}}; }
// The end of this frame, after LateUpdate and rendering.
inline detail::SimpleWait WaitForEndOfFrame() { return {{WaitKind::EndOfFrame}}; }
// Checked once a frame from the next frame on.
inline detail::SimpleWait WaitUntil(std::function<bool()> condition) {
  return {{WaitKind::Condition, 0, std::move(condition), true}};
}
inline detail::SimpleWait WaitWhile(std::function<bool()> condition) {
  return {{WaitKind::Condition, 0, std::move(condition), false}};
}

}  // namespace Platform
