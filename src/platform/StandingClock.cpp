/*
 * Time is the base clock less all finished holds, frozen at heldAt_ during one.
 */
#include "StandingClock.h"

namespace wc {

std::int64_t StandingClock::nowMicros() const { return (held_ ? heldAt_ : baseNow()) - standing_; }

void StandingClock::hold() {
  if (held_) return;
  heldAt_ = baseNow();
  held_ = true;
}

void StandingClock::release() {
  if (!held_) return;
  // Held at 5 s, released at 8 s: standing_ grows by 3 s.
  standing_ += baseNow() - heldAt_;
  held_ = false;
}

void StandingClock::clear() {
  standing_ = 0;
  heldAt_ = 0;
  held_ = false;
}

}  // namespace wc
