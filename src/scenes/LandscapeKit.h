#pragma once
// Landscape placements for the scene designs: a design lays its objects out on the portrait
// canvas as always, then says where they go on the 1920×1080 landscape canvas. Objects,
// names and behaviour stay the same; only positions and sizes differ.
#include <string>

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

}  // namespace wc::kit
