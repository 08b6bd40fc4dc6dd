/*
 * Works in two stages. The free functions read an object's live portrait values and write only its
 * otherLayout, so a design must finish its portrait layout before calling them. Designed then
 * records both placements of whole subtrees, and its later calls write the live values from those
 * records. Positions are canvas coordinates at every depth, which is why children take the same
 * offset as their parent.
 */
#include "scenes/LandscapeKit.h"

namespace wc::kit {

void landscape(Scene& s) { s.landscape = true; }

void shift(GameObject* o, float dx, float dy) {
  if (!o) return;
  const Vec3 p = o->position();
  // Replaces any earlier landscape placement, counting from the portrait position, so two shifts
  // don't add up. Font size and text box are left unset here, which keep() reads as unchanged from
  // portrait.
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
    // The box travels with a font size because put() ignores a text box whose font size is not
    // positive.
    o->otherLayout->fontSize = t->fontSize;
    o->otherLayout->textBox = {w, h};
  }
  // A button's caption (its "Text", as wide as the button but for a margin) takes the new box.
  if (GameObject* caption = o->child("Text"); caption && caption->get<Text>() && caption->otherLayout) {
    // With a caption 20 narrower than its button, a new width of 320 gives the caption 300.
    const Vec2 margin{was.x - caption->size.x, was.y - caption->size.y};
    caption->otherLayout->size = {w - margin.x, h - margin.y};
    caption->otherLayout->fontSize = caption->get<Text>()->fontSize;
    caption->otherLayout->textBox = caption->otherLayout->size;
  }
}

void scaleAbout(GameObject* o, Vec2 from, Vec2 to, float k) {
  if (!o) return;
  const Vec3 p = o->position();
  // For example, x 740 about 540, sent to 960 with k 0.5, lands at 960 + 200 * 0.5 = 1060.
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

namespace {
Placement designed(const GameObject& o) {
  Placement p{o.position(), o.size};
  if (auto* t = o.get<Text>()) {
    p.fontSize = t->fontSize;
    p.textBox = t->box;
  }
  return p;
}
void put(GameObject& o, const Placement& p) {
  o.setPosition(p.position);
  o.size = p.size;
  if (auto* t = o.get<Text>(); t && p.fontSize > 0) {
    t->fontSize = p.fontSize;
    t->box = p.textBox;
  }
}
}  // namespace

void Designed::keep(GameObject* o) {
  if (!o) return;
  struct Walk {
    std::vector<Spot>& spots;
    GameObject* root;
    void operator()(GameObject& x) const {
      const Placement portrait = designed(x);
      Placement landscape = x.otherLayout ? *x.otherLayout : portrait;
      if (landscape.fontSize <= 0) {  // a text whose size stays in landscape
        landscape.fontSize = portrait.fontSize;
        landscape.textBox = portrait.textBox;
      }
      // Stores raw pointers, so the kept objects must outlive this record.
      spots.push_back({&x, root, {portrait, landscape}});
      for (auto& c : x.children()) (*this)(*c);
    }
  };
  Walk{spots_, o}(*o);
}

void Designed::restore(Layout l) const {
  for (const Spot& s : spots_) put(*s.object, s.at[static_cast<int>(l)]);
}

void Designed::scaleAbout(GameObject* o, Layout l, Vec2 from, Vec2 to, float k) const {
  for (const Spot& s : spots_) {
    // Matches only objects passed to keep() themselves; for a child of one, nothing happens.
    if (s.root != o) continue;
    // Starting from the record, not the live values, keeps repeated calls from compounding. It
    // also overwrites an earlier resize(), so resize comes after.
    const Placement& was = s.at[static_cast<int>(l)];
    Placement p = was;
    p.position = {to.x + (was.position.x - from.x) * k, to.y + (was.position.y - from.y) * k, was.position.z};
    p.size = {was.size.x * k, was.size.y * k};
    p.fontSize = was.fontSize * k;
    p.textBox = {was.textBox.x * k, was.textBox.y * k};
    put(*s.object, p);
  }
}

void Designed::resize(GameObject* o, float w, float h) {
  if (!o) return;
  if (auto* t = o->get<Text>()) t->box = {w, h};
  if (GameObject* caption = o->child("Text"); caption && caption->get<Text>()) {
    // Needs the old size, so o->size is set last.
    const Vec2 margin{o->size.x - caption->size.x, o->size.y - caption->size.y};
    caption->size = {w - margin.x, h - margin.y};
    caption->get<Text>()->box = caption->size;
  }
  o->size = {w, h};
}

}  // namespace wc::kit
