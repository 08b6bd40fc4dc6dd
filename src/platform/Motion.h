#pragma once
// Moves you can see: an object's picture travels along a path of points while the object
// itself already stands at the path's end. Only drawing is shifted: the position, the
// colliders, every wait and every timing stay as they are, so an animation never changes
// what the game does, only what the eye sees in between.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Vec.h"

namespace wc {

class GameObject;

// How a drawn object is displaced: its point p is drawn at pivot + (p - pivot) * scale +
// offset, and its pictures at `scale` times their size.
struct DrawShift {
  Vec2 offset{0, 0};
  float scale = 1;
  Vec2 pivot{0, 0};
  bool identity() const { return offset.x == 0 && offset.y == 0 && scale == 1; }
  Vec2 apply(Vec2 p) const {
    return {pivot.x + (p.x - pivot.x) * scale + offset.x, pivot.y + (p.y - pivot.y) * scale + offset.y};
  }
};

enum class PathStyle {
  Glide,  // each segment slides flat (a step)
  Hop,    // each segment lifts off and lands (a jump)
};

class Motion {
 public:
  // One segment's share of the time, and the most a whole path may take: longer paths
  // run each segment faster so the picture is never far behind the game.
  static constexpr std::int64_t kSegmentMicros = 120000;
  static constexpr std::int64_t kMostMicros = 600000;
  // The peak of a hop, as a share of the segment's length, and its growth in size.
  static constexpr float kHopLift = 0.22f;
  static constexpr float kHopGrowth = 0.08f;

  // How long each segment of a path of `segments` takes.
  static std::int64_t segmentMicros(int segments);

  // Starts `obj`'s picture at points[0] and carries it through every point to the last,
  // which should be where the object stands (in its own units: world units for world
  // objects, canvas pixels for UI ones). `landed(i)` is called as segment i ends (at once
  // for every segment when motion is off). Replaces any animation of the same object; fewer
  // than two points, or motion off, leave the picture where the object is.
  void animateAlong(GameObject* obj, std::vector<Vec2> points, PathStyle style, std::int64_t now,
                    std::function<void(int)> landed = {});

  // The shift of `obj` and its ancestors' animations at `now` (identity when none).
  DrawShift shiftOf(const GameObject& obj, std::int64_t now) const;
  // The shift of `obj`'s own animation only.
  DrawShift ownShift(const GameObject& obj, std::int64_t now) const;

  // Ends finished animations and calls their landings; true if anything is animating or
  // has just come to rest (so its final picture must be drawn).
  bool step(std::int64_t now);
  bool animating() const { return !running_.empty(); }
  bool animating(const GameObject& obj) const;

  // Ends every animation whose object `gone` says is going away (before it is freed).
  template <class Pred>
  void forgetIf(Pred gone) {
    std::erase_if(running_, [&](const std::unique_ptr<Run>& r) { return gone(*r->obj); });
  }
  void clear() { running_.clear(); }

  // The global switch: off, moves are instant (running animations land at once).
  void setEnabled(bool on);
  bool enabled() const { return enabled_; }

 private:
  struct Run {
    GameObject* obj;
    std::vector<Vec2> points;
    PathStyle style;
    std::int64_t start;
    std::int64_t segment;  // micros per segment
    int landed = 0;        // segments whose landing was reported
    std::function<void(int)> onLanded;
  };
  const Run* find(const GameObject& obj) const;
  DrawShift shiftAt(const Run& r, std::int64_t now) const;

  // Held by pointer: ending or adding one moves pointers, not runs with their paths and
  // callbacks (which is less code for the page to load).
  std::vector<std::unique_ptr<Run>> running_;
  bool enabled_ = true;
};

}  // namespace wc
