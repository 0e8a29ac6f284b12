// Timed routines as C++20 coroutines owned by their component:
//   Routine waitforsound() { Play(); co_await wait(0.5f); Load(); }
// `wait` counts scaled seconds (it stands still at time scale 0); `nextFrame` waits one frame.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Seconds, Frame };
    Wait wait = Wait::None;
    double resumeAt = 0;        // scaled time
    long long resumeFrame = 0;  // frame number

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  // Resumes when its wait is over at this time and frame; true while it still has work to do.
  bool Step(double now, long long frame);
  explicit operator bool() const { return bool(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }
inline WaitNextFrame nextFrame() { return WaitNextFrame{}; }

}  // namespace engine
