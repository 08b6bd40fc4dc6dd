#pragma once
// Landscape placements for the scene designs: a design lays its objects out on the portrait
// canvas as always, then says where they go on the 1920×1080 landscape canvas. Objects,
// names and behaviour stay the same; only positions and sizes differ.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace wc::kit {

// The design has a landscape layout.
void landscape(Scene& s);
// `o` and everything under it, moved by (dx, dy) in the landscape layout.
void shift(GameObject* o, float dx, float dy);
// `o` at (x, y) in the landscape layout, w×h if given (a text wraps in that box, and so does a
// button's caption, with the margin it had); what hangs under it moves with it.
void place(GameObject* o, float x, float y, float w = 0, float h = 0);
// `o` and everything under it shrunk by `k` about the portrait point `from`, which goes to `to`,
// in the landscape layout (texts' sizes too).
void scaleAbout(GameObject* o, Vec2 from, Vec2 to, float k);
// The design's object with this name, shown or not (the first in hierarchy order).
GameObject* named(Scene& s, const char* name);

// Where a design put some objects, and everything under them, in both layouts: a design that
// lays them out again for a roomier view (Scene::fitView) starts each time from there.
class Designed {
 public:
  // Keeps `o` and everything under it as the design has them now (the portrait placement,
  // and the landscape one it was given).
  void keep(GameObject* o);
  // Every kept object back where the design put it for layout `l`.
  void restore(Layout l) const;
  // `o` and everything under it as designed for `l`, scaled by `k` about the point `from`,
  // which goes to `to` (texts' sizes too).
  void scaleAbout(GameObject* o, Layout l, Vec2 from, Vec2 to, float k) const;
  // `o` and everything under it as designed for `l`, moved by (dx, dy).
  void shift(GameObject* o, Layout l, float dx, float dy) const { scaleAbout(o, l, {0, 0}, {dx, dy}, 1); }
  // A text's wrap box, or a button's width and height with its caption's box, made w×h.
  static void resize(GameObject* o, float w, float h);

 private:
  struct Spot {
    GameObject* object;
    GameObject* root;  // the kept object it hangs under (or itself)
    Placement at[2];   // portrait, landscape
  };
  std::vector<Spot> spots_;
};

}  // namespace wc::kit
