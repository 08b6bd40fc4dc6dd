#pragma once
// Timed sequences: a component's member coroutine that runs until its first wait and
// resumes when the engine clock passes the wait's end. The engine owns a started
// sequence and ends it with the object it is bound to.
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

#include "Coro.h"

namespace wc {

class Clock;

class Sequence {
 public:
  struct promise_type {
    std::int64_t due = 0;          // time in microseconds, on `clock`, at which the current wait ends
    const Clock* clock = nullptr;  // the clock the current wait is measured on

    Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_{};
};

// The clock a wait is measured on. The engine's clock is the only one the game uses;
// tests advance it by hand.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMicros() const = 0;
};

// co_await WaitSeconds{clock, 0.8}: suspends until the clock has advanced by that much.
struct WaitSeconds {
  const Clock& clock;
  double seconds;

  // Rounded to the microsecond. Not a number waits not at all; a wait beyond about 30,000
  // years is that long, so the sum with the clock's time cannot overflow either.
  static std::int64_t toMicros(double s) {
    constexpr double kLongest = 1e18;
    const double us = s * 1e6;
    if (std::isnan(us)) return 0;
    if (us >= kLongest) return static_cast<std::int64_t>(kLongest);
    if (us <= -kLongest) return -static_cast<std::int64_t>(kLongest);
    return static_cast<std::int64_t>(us + (s >= 0 ? 0.5 : -0.5));
  }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().due = clock.nowMicros() + toMicros(seconds);
    h.promise().clock = &clock;
  }
  void await_resume() const noexcept {}
};

// co_await WaitUntil{clock, t}: suspends until the clock reads t microseconds (at once, on
// the next frame, for a time already past).
struct WaitUntil {
  const Clock& clock;
  std::int64_t due;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().due = due;
    h.promise().clock = &clock;
  }
  void await_resume() const noexcept {}
};

}  // namespace wc
