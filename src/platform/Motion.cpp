#include "Motion.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "Sine.h"

namespace wc {

namespace {

constexpr float kPi = 3.14159265358979f;
// An object further than this from its path's end was put elsewhere since: its old path
// no longer says where it is drawn.
constexpr float kMovedAway = 1e-3f;

// Slow out of the start, slow into the landing.
float ease(float u) { return u * u * (3 - 2 * u); }

}  // namespace

std::int64_t Motion::segmentMicros(int segments) {
  if (segments <= 0) return 0;
  return std::min(kSegmentMicros, kMostMicros / segments);
}

void Motion::animateAlong(GameObject* obj, std::vector<Vec2> points, PathStyle style, std::int64_t now,
                          std::function<void(int)> landed) {
  if (!obj) return;
  std::erase_if(running_, [obj](const std::unique_ptr<Run>& r) { return r->obj == obj; });
  const int segments = static_cast<int>(points.size()) - 1;
  if (segments < 1) return;
  if (!enabled_) {
    for (int i = 0; landed && i < segments; ++i) landed(i);
    return;
  }
  running_.push_back(
      std::make_unique<Run>(Run{obj, std::move(points), style, now, segmentMicros(segments), 0, std::move(landed)}));
}

const Motion::Run* Motion::find(const GameObject& obj) const {
  for (auto& r : running_)
    if (r->obj == &obj) return r.get();
  return nullptr;
}

bool Motion::animating(const GameObject& obj) const { return find(obj) != nullptr; }

DrawShift Motion::shiftAt(const Run& r, std::int64_t now) const {
  const Vec3 at = r.obj->position();
  DrawShift s;
  s.pivot = {at.x, at.y};
  const int segments = static_cast<int>(r.points.size()) - 1;
  const std::int64_t elapsed = std::clamp<std::int64_t>(now - r.start, 0, segments * r.segment);
  if (elapsed >= segments * r.segment) return s;
  const int k = static_cast<int>(elapsed / r.segment);
  const float u = static_cast<float>(elapsed - k * r.segment) / static_cast<float>(r.segment);
  const float e = ease(u);
  const Vec2 a = r.points[k], b = r.points[k + 1];
  Vec2 p{a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e};
  if (r.style == PathStyle::Hop) {
    const float arc = static_cast<float>(sine(kPi * e));
    const float lift = kHopLift * std::hypot(b.x - a.x, b.y - a.y) * arc;
    p.y += r.obj->ui() ? -lift : lift;  // up the screen: world y points up, canvas y down
    s.scale = 1 + kHopGrowth * arc;
  }
  const Vec2 end = r.points.back();
  s.offset = {p.x - end.x, p.y - end.y};
  return s;
}

DrawShift Motion::ownShift(const GameObject& obj, std::int64_t now) const {
  if (const Run* r = find(obj)) return shiftAt(*r, now);
  return {};
}

// Only the nearest animated object up the hierarchy counts: nested animations are not a
// case the game has.
DrawShift Motion::shiftOf(const GameObject& obj, std::int64_t now) const {
  if (running_.empty()) return {};
  for (const GameObject* o = &obj; o; o = o->parent())
    if (const Run* r = find(*o)) return shiftAt(*r, now);
  return {};
}

bool Motion::step(std::int64_t now) {
  if (running_.empty()) return false;
  // Landings are collected first: one may start another animation or end this one.
  std::vector<std::pair<std::function<void(int)>, int>> calls;
  for (auto& run : running_) {
    Run& r = *run;
    const Vec3 at = r.obj->position();
    const Vec2 end = r.points.back();
    if (std::abs(at.x - end.x) > kMovedAway || std::abs(at.y - end.y) > kMovedAway) {
      r.landed = -1;  // moved elsewhere: over, without landing
      continue;
    }
    const int segments = static_cast<int>(r.points.size()) - 1;
    const int done = static_cast<int>(std::min<std::int64_t>((now - r.start) / r.segment, segments));
    for (; r.landed < done; ++r.landed)
      if (r.onLanded) calls.emplace_back(r.onLanded, r.landed);
  }
  std::erase_if(running_, [](const std::unique_ptr<Run>& r) {
    return r->landed < 0 || r->landed >= static_cast<int>(r->points.size()) - 1;
  });
  for (auto& [fn, i] : calls) fn(i);
  return true;
}

void Motion::setEnabled(bool on) {
  enabled_ = on;
  if (on) return;
  // Every running animation ends as if it had landed.
  std::vector<std::unique_ptr<Run>> ended;
  ended.swap(running_);
  for (auto& r : ended)
    for (int i = std::max(r->landed, 0); r->onLanded && i < static_cast<int>(r->points.size()) - 1; ++i) r->onLanded(i);
}

}  // namespace wc
