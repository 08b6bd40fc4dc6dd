/*
 * Turns the current scene into Painter calls in output pixels, world objects first and UI on top.
 * Each draw first gathers the opaque areas of UI rectangles into `covers_`, which the world pass
 * then tests sprites against, so the gathering has to come before it. Both passes take an object's
 * position through its animation shift and then the canvas fit; the world pass also goes through
 * the camera in between.
 */
#include "SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "../FocusRing.h"

namespace wc::desktop {

void SceneRenderer::draw() {
  const Scene* s = engine().scene();
  if (!s) return;
  collectCovers();
  drawWorld(*s);
  drawUi();
}

// The fully opaque part of every shown, unrotated, plain UI rectangle: for rounded corners
// the two bands that avoid them (the rectangle less its radius across, and less it down).
void SceneRenderer::collectCovers() {
  covers_.clear();
  const CanvasFit& fit = painter_.fit();
  engine().forEachShown([&](GameObject& o) {
    if (!o.ui() || o.rotation() != 0) return;
    auto* img = o.get<Image>();
    if (!img || !img->enabled() || !img->sprite().empty() || img->color().a < 1.0f) return;
    if (!engine().drawShift(o).identity()) return;  // on its way: it covers nothing for long
    const Vec3 p = o.position();
    const Vec2 c = fit.toOutput({p.x, p.y});
    const float hw = o.size.x * fit.scale / 2, hh = o.size.y * fit.scale / 2;
    // One output pixel of margin for the edge's anti-aliasing.
    const float r = std::max(img->cornerRadius * fit.scale, 0.0f) + 1;
    // With no room left inside the corners and margin, the bands would be empty or inverted. A
    // 200×100 rectangle with radius 10 gives r = 11, so around its centre one band spans ±89 by
    // ±49 and the other ±99 by ±39.
    if (hw <= r || hh <= r) return;
    covers_.push_back({c.x - hw + r, c.y - hh + 1, c.x + hw - r, c.y + hh - 1});
    covers_.push_back({c.x - hw + 1, c.y - hh + r, c.x + hw - 1, c.y + hh - r});
  });
}

// The box must fit inside a single band; one that only several bands together would hide counts as
// uncovered and is still drawn.
bool SceneRenderer::covered(const Box& b) const {
  for (const Box& c : covers_)
    if (c.holds(b)) return true;
  return false;
}

void SceneRenderer::drawWorld(const Scene& s) {
  struct Item {
    float z;
    std::uint64_t serial;
    GameObject* obj;
  };
  std::vector<Item> items;
  engine().forEachShown([&](GameObject& o) {
    if (!o.ui()) items.push_back({o.position().z, o.serial, &o});
  });
  // Larger z is farther away and goes first. std::sort is not stable, so the serial settles equal
  // depths and keeps their order the same from frame to frame.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });
  const CanvasFit& fit = painter_.fit();
  const float unit = s.camera.pixelsPerUnit * fit.scale;  // output pixels per world unit
  for (const Item& it : items) {
    GameObject& o = *it.obj;
    const Vec3 p = o.position();
    const DrawShift shift = engine().drawShift(o);
    if (auto* r = o.get<SpriteRenderer>(); r && r->enabled() && !r->sprite().empty()) {
      Vec2 at = fit.toOutput(s.camera.worldToCanvas(shift.apply({p.x + r->offset.x, p.y + r->offset.y})));
      const float w = r->size.x * unit * shift.scale, h = r->size.y * unit * shift.scale;
      // Half the diagonal bounds the sprite at any rotation.
      const float e = o.rotation() == 0 ? 0 : std::hypot(w, h) / 2;
      // A rotated 30×40 sprite gets 25 on every side, half its diagonal of 50; an unrotated one
      // keeps its own half sizes, 15 and 20.
      const float hw = e ? e : w / 2, hh = e ? e : h / 2;
      // `w` and `h` include the animation's scale for this test; it is divided out again for the
      // painter, which takes it separately.
      if (covers_.empty() || !covered({at.x - hw - 1, at.y - hh - 1, at.x + hw + 1, at.y + hh + 1}))
        painter_.svg(r->sprite(), at, w / shift.scale, h / shift.scale, o.rotation(), r->color(), shift.scale);
    }
    if (auto* t = o.get<Text>(); t && t->enabled()) {
      Vec2 at = fit.toOutput(s.camera.worldToCanvas(shift.apply({p.x, p.y})));
      painter_.text(t->text(), at, t->fontSize * unit, t->bold, t->color(), t->box.x * unit, o.rotation());
    }
  }
}

void SceneRenderer::drawUi() {
  const CanvasFit& fit = painter_.fit();
  engine().forEachShown([&](GameObject& o) {
    if (!o.ui()) return;
    const Vec3 p = o.position();
    const DrawShift shift = engine().drawShift(o);
    const Vec2 at = fit.toOutput(shift.apply({p.x, p.y}));
    const float w = o.size.x * fit.scale, h = o.size.y * fit.scale;
    if (auto* img = o.get<Image>(); img && img->enabled()) {
      // A plain rectangle takes the animation's scale in its size and radius, while art gets it as
      // a separate argument.
      if (img->sprite().empty())
        painter_.roundedRect(at, w * shift.scale, h * shift.scale, img->cornerRadius * fit.scale * shift.scale,
                             img->color());
      else
        painter_.svg(img->sprite(), at, w, h, o.rotation(), img->color(), shift.scale);
    }
    if (auto* t = o.get<Text>(); t && t->enabled())
      painter_.text(t->text(), at, t->fontSize * fit.scale, t->bold, t->color(), t->box.x * fit.scale, o.rotation());
  });
  // Drawn after the loop, so the focus bars lie over the whole UI.
  if (const GameObject* ring = engine().focusRing())
    for (const FocusBar& bar : focusBars(*ring))
      painter_.roundedRect(fit.toOutput(bar.centre), bar.size.x * fit.scale, bar.size.y * fit.scale, 0, bar.colour);
}

}  // namespace wc::desktop
