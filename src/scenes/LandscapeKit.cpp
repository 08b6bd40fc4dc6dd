/*
 * Records landscape placements in `otherLayout`, worked out from portrait positions; placing a
 * parent overwrites what its children had, so place the parent first.
 */
#include "scenes/LandscapeKit.h"

namespace wc::kit {

void landscape(Scene& s) { s.landscape = true; }

void shift(GameObject* o, float dx, float dy) {
  if (!o) return;
  const Vec3 p = o->position();
  o->otherLayout = Placement{{p.x + dx, p.y + dy, p.z}, o->size};
  for (auto& c : o->children()) shift(c.get(), dx, dy);
}

void place(GameObject* o, float x, float y, float w, float h) {
  if (!o) return;
  const Vec3 p = o->position();
  // Children keep their offsets: moving a parent from (540, 360) to (480, 280) shifts everything
  // under it by (-60, -80).
  shift(o, x - p.x, y - p.y);
  // Without a width, the portrait size stays.
  if (w <= 0) return;
  o->otherLayout->size = {w, h};
  if (auto* t = o->get<Text>()) {
    o->otherLayout->fontSize = t->fontSize;
    o->otherLayout->textBox = {w, h};
  }
}

namespace {
GameObject* search(GameObject& o, const char* name) {
  if (o.name() == name) return &o;
  for (auto& c : o.children())
    if (GameObject* hit = search(*c, name)) return hit;
  return nullptr;
}
}  // namespace

GameObject* named(Scene& s, const char* name) {
  for (auto& r : s.roots())
    if (GameObject* hit = search(*r, name)) return hit;
  return nullptr;
}

}  // namespace wc::kit
