#pragma once
// Routines: member functions of a component that wait and resume, on C++20 coroutines.
//
//   Routine Door::Open() {
//     co_await WaitForSeconds{0.5};   // game time, scaled by the time scale
//     co_await NextFrame{};
//     co_await WaitUntil{[this] { return ready_; }};
//     co_await Swing();               // another routine, run to its end
//   }
//
// A routine belongs to the component that started it and stops when that component is
// disabled or destroyed. Never pass references to locals of the caller into a routine: it
// outlives the call.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Platform {

class Scheduler;
struct RoutineTask;

enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;
  std::function<bool()> predicate;
};

// Shared with RoutineHandle so that others can wait for a routine's end.
struct RoutineStatus {
  bool done = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> parent;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Release(); }

  // Awaiting a routine runs it inside the awaiting one, to its end.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

  Handle Release_() { return std::exchange(handle_, {}); }

 private:
  void Release() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What StartCoroutine returns: stop it, ask whether it ended, or co_await its end.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineStatus> status, std::uint64_t id)
      : status_(std::move(status)), id_(id) {}
  bool IsDone() const { return !status_ || status_->done; }
  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return static_cast<bool>(status_); }

  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineStatus> status_;
  std::uint64_t id_ = 0;
};

namespace detail {
void SetWait(Routine::Handle awaiting, RoutineWait wait);
}

struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Real time: unaffected by the time scale (fades, the splash wait, pause menus).
struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {WaitKind::NextFrame, 0.0, {}});
  }
  void await_resume() const noexcept {}
};

// Checked once per frame after the update step.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {WaitKind::Until, 0.0, predicate});
  }
  void await_resume() const noexcept {}
};

}  // namespace Platform
