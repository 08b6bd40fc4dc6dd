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
  shift(o, x - p.x, y - p.y);
  if (w <= 0) return;
  const Vec2 was = o->size;
  o->otherLayout->size = {w, h};
  if (auto* t = o->get<Text>()) {
    o->otherLayout->fontSize = t->fontSize;
    o->otherLayout->textBox = {w, h};
  }
  // A button's caption (its "Text", as wide as the button but for a margin) takes the new box.
  if (GameObject* caption = o->child("Text"); caption && caption->get<Text>() && caption->otherLayout) {
    const Vec2 margin{was.x - caption->size.x, was.y - caption->size.y};
    caption->otherLayout->size = {w - margin.x, h - margin.y};
    caption->otherLayout->fontSize = caption->get<Text>()->fontSize;
    caption->otherLayout->textBox = caption->otherLayout->size;
  }
}

void scaleAbout(GameObject* o, Vec2 from, Vec2 to, float k) {
  if (!o) return;
  const Vec3 p = o->position();
  Placement l{{to.x + (p.x - from.x) * k, to.y + (p.y - from.y) * k, p.z}, {o->size.x * k, o->size.y * k}};
  if (auto* t = o->get<Text>()) {
    l.fontSize = t->fontSize * k;
    l.textBox = {t->box.x * k, t->box.y * k};
  }
  o->otherLayout = l;
  for (auto& c : o->children()) scaleAbout(c.get(), from, to, k);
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
