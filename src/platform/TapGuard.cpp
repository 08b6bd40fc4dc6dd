#include "TapGuard.h"

#include <algorithm>

namespace wc {

bool TapGuard::down(int pointer) {
  if (pointer == kMouse) return true;
  const bool alone = std::all_of(fingers_.begin(), fingers_.end(), [pointer](int f) { return f == pointer; });
  if (std::find(fingers_.begin(), fingers_.end(), pointer) == fingers_.end()) fingers_.push_back(pointer);
  return alone;
}

void TapGuard::up(int pointer) {
  fingers_.erase(std::remove(fingers_.begin(), fingers_.end(), pointer), fingers_.end());
}

void TapGuard::buttonsShown(std::uint64_t signature, std::int64_t now) {
  if (seen_ && signature != signature_) {
    changedAt_ = now;
    tapBeforeChange_ = lastTap_;
  }
  seen_ = true;
  signature_ = signature;
}

bool TapGuard::mayPress(std::int64_t at, Vec2 place) {
  lastTap_ = place;
  if (!changedAt_) return true;
  const std::int64_t since = at - *changedAt_;
  if (since < kSettleMicros) return false;  // before the change too
  if (since >= kSamePlaceMicros || !tapBeforeChange_) return true;
  const float dx = place.x - tapBeforeChange_->x, dy = place.y - tapBeforeChange_->y;
  return dx * dx + dy * dy > kSamePlacePixels * kSamePlacePixels;
}

void TapGuard::reset() {
  fingers_.clear();
  seen_ = false;
  signature_ = 0;
  changedAt_.reset();
  lastTap_.reset();
  tapBeforeChange_.reset();
}

}  // namespace wc
