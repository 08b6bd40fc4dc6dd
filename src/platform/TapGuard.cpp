/*
 * Tracks which fingers are down and when the shown buttons last changed.
 */
#include "TapGuard.h"

#include <algorithm>

namespace wc {

bool TapGuard::down(int pointer) {
  if (pointer == kMouse) return true;
  // True for an empty list too, and for a finger whose lift was missed.
  const bool alone = std::all_of(fingers_.begin(), fingers_.end(), [pointer](int f) { return f == pointer; });
  if (std::find(fingers_.begin(), fingers_.end(), pointer) == fingers_.end()) fingers_.push_back(pointer);
  return alone;
}

void TapGuard::up(int pointer) {
  fingers_.erase(std::remove(fingers_.begin(), fingers_.end(), pointer), fingers_.end());
}

void TapGuard::buttonsShown(std::uint64_t signature, std::int64_t now) {
  // The first signature is only a baseline: changedAt_ stays empty, so taps count at once.
  if (seen_ && signature != signature_) changedAt_ = now;
  seen_ = true;
  signature_ = signature;
}

void TapGuard::reset() {
  fingers_.clear();
  seen_ = false;
  signature_ = 0;
  changedAt_.reset();
}

}  // namespace wc
