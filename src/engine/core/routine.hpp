// Timed routines: member functions returning Routine that wait on game time between steps.
//
//   gf::Routine Door::Open() {
//     co_await gf::wait(1.5);     // 1.5 s of game time; a time scale of 0 holds it
//     co_await gf::next_frame();  // wait(0) is the same: resume on the next frame
//   }
//
// A routine runs at once up to its first wait, then resumes after the frame's updates. It
// belongs to its component's object and stops when that object is switched off or removed.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace gf {

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
    // The last wait asked for, read by the scheduler when the routine suspends.
    double wait_seconds = 0;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Hands the coroutine to the scheduler, which then owns it.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait_seconds = seconds; }
  void await_resume() const noexcept {}
};

// Resume once `seconds` of game time have passed, at a frame boundary; 0 means the next frame.
inline WaitSeconds wait(double seconds) {
  return {seconds < 0 ? 0 : seconds};
}
inline WaitSeconds next_frame() {
  return {0};
}

}  // namespace gf
