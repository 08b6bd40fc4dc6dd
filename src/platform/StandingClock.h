#pragma once
// The clock a scene's own waits run on: the engine clock less every span the scene stood
// still. While it is held its time does not move, so a wait resumes after a hold with
// exactly the time it had left when the hold began.
#include <cstdint>

#include "Sequence.h"

namespace wc {

class StandingClock : public Clock {
 public:
  void setBase(const Clock* base) { base_ = base; }
  std::int64_t nowMicros() const override;
  void hold();
  void release();
  bool held() const { return held_; }
  // Back to running, level with the engine clock (a new scene has no waits to keep).
  void clear();
  // An engine time for a time of this clock, as the clocks stand now (while not held).
  std::int64_t toBase(std::int64_t micros) const { return micros + standing_; }

 private:
  std::int64_t baseNow() const { return base_ ? base_->nowMicros() : 0; }
  const Clock* base_ = nullptr;
  std::int64_t standing_ = 0;  // microseconds held so far, finished holds only
  std::int64_t heldAt_ = 0;    // engine time the current hold began
  bool held_ = false;
};

}  // namespace wc
