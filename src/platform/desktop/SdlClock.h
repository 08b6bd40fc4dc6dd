#pragma once
#include <SDL.h>

#include <cstdint>

#include "../Sequence.h"

namespace wc::desktop {

// Engine time from SDL's performance counter, in microseconds since the clock was made.
// The loop samples it once per frame so every step of a frame sees the same instant.
class SdlClock : public Clock {
 public:
  SdlClock() : start_(SDL_GetPerformanceCounter()), freq_(SDL_GetPerformanceFrequency()) {}
  std::int64_t nowMicros() const override { return now_; }
  // Reads the counter and makes that the current engine time.
  std::int64_t sample() {
    const std::uint64_t ticks = SDL_GetPerformanceCounter() - start_;
    now_ = static_cast<std::int64_t>(ticks / freq_ * 1000000 + ticks % freq_ * 1000000 / freq_);
    return now_;
  }

 private:
  std::uint64_t start_;
  std::uint64_t freq_;
  std::int64_t now_ = 0;
};

}  // namespace wc::desktop
