/*
 * Animates a cup and its disc along a move's path, plays the sounds and draws the trace of the
 * last move: a start mark, line segments and an arrowhead, each with an edge behind it. The path
 * is kept in lastPath_, which moved and showLastMove set, takenBack walks in reverse and
 * clearTrace empties. A move can therefore be animated back only until its trace is cleared.
 */
#include "core/MoveShow.h"

#include <cmath>
#include <cstdlib>

#include "core/Contrast.h"
#include "core/Seats.h"

namespace wc {

namespace {
constexpr float kDegrees = 180.0f / 3.14159265f;
// The arrowhead: its length along the move and its width, and how far from the target's middle
// its tip stops (a cup is 0.58 across, so the tip just touches it).
constexpr float kArrowLength = 0.24f, kArrowWidth = 0.28f, kArrowTip = 0.27f;
constexpr float kArrowEdge = 0.05f;  // how much larger the light edge under it is
}  // namespace

// The piece is centred between a and b and longer than their distance by its own width. It thus
// reaches half a width past each end, which fills the corner where two segments meet. From (0, 0)
// to (0, 2) the centre is (0, 1) and the angle 90 degrees.
MoveShow::Piece MoveShow::segment(Vec2 a, Vec2 b, bool edge) {
  const float dx = b.x - a.x, dy = b.y - a.y, width = kLineWidth + (edge ? 2 * kEdge : 0);
  return {{(a.x + b.x) / 2, (a.y + b.y) / 2}, {std::hypot(dx, dy) + width, width}, std::atan2(dy, dx) * kDegrees};
}

MoveShow::Piece MoveShow::arrowHead(const std::vector<Vec2>& along, bool edge) {
  const Vec2 b = along.back(), a = along.size() >= 2 ? along[along.size() - 2] : b;
  const float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  // With a single point, or two equal ones, there is no direction; pointing right avoids a
  // division by zero.
  const float ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
  // The piece is placed by its middle, so half its length is added to the gap: 0.27 + 0.12 puts
  // the middle 0.39 before the target and the tip 0.27 before it.
  const float back = kArrowTip + kArrowLength / 2;
  const float grow = edge ? kArrowEdge : 0;
  return {{b.x - ux * back, b.y - uy * back}, {kArrowLength + grow, kArrowWidth + grow}, std::atan2(uy, ux) * kDegrees};
}

void MoveShow::start() { clearTrace(); }

std::vector<Vec2> MoveShow::points(const std::vector<Cell>& path) {
  std::vector<Vec2> out;
  out.reserve(path.size());
  for (Cell c : path) {
    const Vec3 p = rules::cellToPosition(c, 0);
    out.push_back({p.x, p.y});
  }
  return out;
}

// One step of more than a cell in x or y makes the whole path a hop: c2 to c3 glides, c1 to c3
// hops.
PathStyle MoveShow::styleOf(const std::vector<Cell>& path) {
  for (std::size_t i = 1; i < path.size(); ++i)
    if (std::abs(path[i].x - path[i - 1].x) > 1 || std::abs(path[i].y - path[i - 1].y) > 1) return PathStyle::Hop;
  return PathStyle::Glide;
}

void MoveShow::moved(GameObject* cup, GameObject* disc, const std::vector<Cell>& path, Cell from, Cell to, int mover) {
  // The given path is used only if it joins the same two cells as the move; otherwise the trace
  // and the animation go straight from one to the other.
  if (path.size() >= 2 && path.front() == from && path.back() == to)
    lastPath_ = path;
  else
    lastPath_ = {from, to};
  Engine& e = engine();
  const std::vector<Vec2> along = points(lastPath_);
  const PathStyle style = styleOf(lastPath_);
  // With a cup, the animation's callback plays the sound. Without one, it is played here once per
  // step, so a path of four cells plays it three times. The disc gets no callback, which would
  // double the sound.
  if (cup)
    e.animateAlong(cup, along, style, [](int) { engine().sound().play("move"); });
  else
    for (std::size_t i = 1; i < lastPath_.size(); ++i) e.sound().play("move");
  if (disc) e.animateAlong(disc, along, style);
  showTrace(along, mover);
}

void MoveShow::takenBack(GameObject* cup) {
  engine().sound().play("takeback");
  if (cup && lastPath_.size() >= 2) {
    std::vector<Cell> back(lastPath_.rbegin(), lastPath_.rend());
    engine().animateAlong(cup, points(back), styleOf(back));
  }
  // Must come last, as it empties lastPath_, which the way back is built from.
  clearTrace();
}

// Draws the trace without animation or sound. A path of fewer than two cells leaves the present
// trace as it is.
void MoveShow::showLastMove(const LastMove& last) {
  if (last.path.size() < 2) return;
  lastPath_ = last.path;
  showTrace(points(lastPath_), last.mover);
}

void MoveShow::clearTrace() {
  for (GameObject* o : {traceFrom, tracePath})
    if (o) o->setActive(false);
  lastPath_.clear();
}

// Needs at least two points, which both callers ensure. A mover without a seat colour is drawn in
// white.
void MoveShow::showTrace(const std::vector<Vec2>& along, int mover) {
  const Color colour = Color::from32(seats::seatColor(options_, mover).value_or(Color32{255, 255, 255, 255}));
  if (traceFrom) {
    const Vec3 at{along.front().x, along.front().y, traceFrom->position().z};
    traceFrom->setPosition(at);
    for (auto& edge : traceFrom->children()) {
      // A larger z lies further back, so the edge shows only around the mark.
      edge->setPosition({at.x, at.y, at.z + 0.01f});
      if (auto* r = edge->get<SpriteRenderer>()) r->setColor(contrast::inkOn(colour));
    }
    if (auto* r = traceFrom->get<SpriteRenderer>()) r->setColor(colour);
    traceFrom->setActive(true);
  }
  if (!tracePath) return;
  const float z = tracePath->position().z;
  tracePath->setPosition({along.front().x, along.front().y, z});
  auto place = [](GameObject* o, const Piece& p, float depth) {
    o->setPosition({p.at.x, p.at.y, depth});
    o->setRotation(p.degrees);
    if (auto* r = o->get<SpriteRenderer>()) r->size = p.size;
  };
  for (int i = 0; i < kPathSegments; ++i) {
    // Three points use segments 0 and 1. The rest are switched off, or a longer earlier path would
    // still show.
    const bool used = i + 1 < static_cast<int>(along.size());
    for (GameObject* piece : {pathSegment[i], pathEdge[i]}) {
      if (!piece) continue;
      piece->setActive(used);
      if (!used) continue;
      const bool edge = piece == pathEdge[i];
      place(piece, segment(along[i], along[i + 1], edge), edge ? z + 0.01f : z);
      if (auto* r = piece->get<SpriteRenderer>()) r->setColor(edge ? contrast::inkOn(colour) : colour);
    }
  }
  // The arrowhead in front of the line, its edge between them.
  if (arrow) {
    place(arrow, arrowHead(along, false), z - 0.01f);
    if (auto* r = arrow->get<SpriteRenderer>()) r->setColor(colour);
  }
  if (arrowEdge) {
    place(arrowEdge, arrowHead(along, true), z - 0.005f);
    if (auto* r = arrowEdge->get<SpriteRenderer>()) r->setColor(contrast::inkOn(colour));
  }
  tracePath->setActive(true);
}

}  // namespace wc
