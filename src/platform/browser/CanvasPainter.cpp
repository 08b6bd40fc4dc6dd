#include "CanvasPainter.h"

#include <algorithm>
#include <vector>

#include "PageBridge.h"

namespace wc::browser {

namespace {

std::uint32_t pack(Color c) {
  return static_cast<std::uint32_t>(Color::channel8(c.r)) << 24 | static_cast<std::uint32_t>(Color::channel8(c.g)) << 16 |
         static_cast<std::uint32_t>(Color::channel8(c.b)) << 8 | static_cast<std::uint32_t>(Color::channel8(c.a));
}

bool invisible(Color c) { return Color::channel8(c.a) == 0; }

void paintWorld(const GameObject& o, const Camera& cam) {
  const Vec3 p = o.position();
  const Vec2 at = cam.worldToCanvas({p.x, p.y});
  const float ppu = cam.pixelsPerUnit;
  if (auto* r = o.get<SpriteRenderer>(); r && r->enabled() && !r->sprite().empty() && !invisible(r->color())) {
    // The offset is in world units and does not turn with the object (as on the desktop).
    wc_draw_sprite(r->sprite().c_str(), o.name().c_str(), at.x + r->offset.x * ppu, at.y - r->offset.y * ppu,
                   r->size.x * ppu, r->size.y * ppu, o.rotation(), pack(r->color()));
  }
  if (auto* t = o.get<Text>(); t && t->enabled() && !t->text().empty() && !invisible(t->color()))
    wc_draw_text(t->text().c_str(), o.name().c_str(), at.x, at.y, t->box.x * ppu, t->fontSize * ppu, o.rotation(),
                 t->bold ? 1 : 0, pack(t->color()));
}

void paintUi(const GameObject& o) {
  const Vec3 p = o.position();
  if (auto* img = o.get<Image>(); img && img->enabled() && !invisible(img->color())) {
    if (img->sprite().empty())
      wc_draw_rect(o.name().c_str(), p.x, p.y, o.size.x, o.size.y, img->cornerRadius, pack(img->color()));
    else
      wc_draw_sprite(img->sprite().c_str(), o.name().c_str(), p.x, p.y, o.size.x, o.size.y, o.rotation(),
                     pack(img->color()));
  }
  if (auto* t = o.get<Text>(); t && t->enabled() && !t->text().empty() && !invisible(t->color()))
    wc_draw_text(t->text().c_str(), o.name().c_str(), p.x, p.y, t->box.x, t->fontSize, o.rotation(), t->bold ? 1 : 0,
                 pack(t->color()));
}

}  // namespace

void paintScene(const Engine& e) {
  const Scene* scene = e.scene();
  if (!scene) return;
  std::vector<const GameObject*> world, ui;
  e.forEachShown([&](GameObject& o) { (o.ui() ? ui : world).push_back(&o); });
  // Larger depth is further away; at equal depth the older object is drawn first.
  std::sort(world.begin(), world.end(), [](const GameObject* a, const GameObject* b) {
    if (a->position().z != b->position().z) return a->position().z > b->position().z;
    return a->serial < b->serial;
  });
  wc_draw_begin(pack(scene->camera.background));
  for (const GameObject* o : world) paintWorld(*o, scene->camera);
  for (const GameObject* o : ui) paintUi(*o);
  wc_draw_end();
}

}  // namespace wc::browser
