/*
 * Filters touches by two tests: whether another finger is down, and how soon and how near the last
 * tap a new one follows a change. Buttons and scenes each keep their own change, both drawing on
 * one shared last tap. A change copies that tap, so later taps are measured against the copy.
 */
#include "TapGuard.h"

#include <algorithm>

namespace wc {

bool TapGuard::down(int pointer) {
  if (pointer == kMouse) return true;
  // True for an empty list too; only a different finger makes it false.
  const bool alone = std::all_of(fingers_.begin(), fingers_.end(), [pointer](int f) { return f == pointer; });
  if (std::find(fingers_.begin(), fingers_.end(), pointer) == fingers_.end()) fingers_.push_back(pointer);
  return alone;
}

void TapGuard::up(int pointer) {
  fingers_.erase(std::remove(fingers_.begin(), fingers_.end(), pointer), fingers_.end());
}

void TapGuard::buttonsShown(std::uint64_t signature, std::int64_t now) {
  if (seen_ && signature != signature_) buttons_ = {now, lastTap_};
  seen_ = true;
  signature_ = signature;
}

bool TapGuard::allows(const Change& change, std::int64_t at, Vec2 place) {
  if (!change.at) return true;
  const std::int64_t since = at - *change.at;
  if (since < kSettleMicros) return false;  // before the change too
  if (since >= kSamePlaceMicros || !change.tapBefore) return true;
  const float dx = place.x - change.tapBefore->x, dy = place.y - change.tapBefore->y;
  // Strictly farther: 120 across and 90 down is exactly 150 pixels and still refused.
  return dx * dx + dy * dy > kSamePlacePixels * kSamePlacePixels;
}

bool TapGuard::mayPress(std::int64_t at, Vec2 place) {
  lastTap_ = place;
  return allows(buttons_, at, place);
}

void TapGuard::sceneShown(std::int64_t now) {
  if (sceneSeen_) scene_ = {now, lastTap_};
  sceneSeen_ = true;
}

bool TapGuard::mayTouch(std::int64_t at, Vec2 place) {
  lastTap_ = place;
  return allows(scene_, at, place);
}

void TapGuard::reset() {
  fingers_.clear();
  seen_ = sceneSeen_ = false;
  signature_ = 0;
  buttons_ = scene_ = {};
  lastTap_.reset();
}

}  // namespace wc
