/*
 * Turns the current scene into one frame of page draw calls. Shown objects are split into world
 * and UI lists; the world list is sorted by depth and goes through the camera, while the UI list
 * keeps its order and is already in canvas pixels. Both get the engine's animation shift, and
 * fully transparent parts are skipped. The focus ring comes last, so it lies on top.
 */
#include "CanvasPainter.h"

#include <vector>

#include "../FocusRing.h"
#include "../SortStable.h"
#include "PageBridge.h"

namespace wc::browser {

namespace {

// Each channel is widened before its shift, so red can fill the top byte without signed overflow.
// Opaque red gives 0xFF0000FF.
std::uint32_t pack(const Color& c) {
  return static_cast<std::uint32_t>(Color::channel8(c.r)) << 24 |
         static_cast<std::uint32_t>(Color::channel8(c.g)) << 16 |
         static_cast<std::uint32_t>(Color::channel8(c.b)) << 8 | static_cast<std::uint32_t>(Color::channel8(c.a));
}

// Tests the 8-bit alpha that would be sent, so a faint alpha that converts to 0 is skipped too.
bool invisible(const Color& c) { return Color::channel8(c.a) == 0; }

void paintWorld(const Engine& e, const GameObject& o, const Camera& cam) {
  const Vec3 p = o.position();
  const DrawShift shift = e.drawShift(o);
  const Vec2 at = cam.worldToCanvas(shift.apply({p.x, p.y}));
  const float ppu = cam.pixelsPerUnit;
  if (auto* r = o.get<SpriteRenderer>(); r && r->enabled() && !r->sprite().empty() && !invisible(r->color())) {
    // The offset is in world units and does not turn with the object (as on the desktop).
    const float k = ppu * shift.scale;
    // World y points up and canvas y down, hence the minus. With 100 pixels per unit, scale 1.5
    // and offset.y 0.2, k is 150 and the picture sits 30 pixels higher.
    wc_draw_sprite(r->sprite().c_str(), o.name().c_str(), at.x + r->offset.x * k, at.y - r->offset.y * k, r->size.x * k,
                   r->size.y * k, o.rotation(), pack(r->color()));
  }
  // Drawn after the sprite, so an object's text lies over its own picture. The shift moves the
  // text but does not scale its font or wrap width.
  if (auto* t = o.get<Text>(); t && t->enabled() && !t->text().empty() && !invisible(t->color()))
    wc_draw_text(t->text().c_str(), o.name().c_str(), at.x, at.y, t->box.x * ppu, t->fontSize * ppu, o.rotation(),
                 t->bold ? 1 : 0, pack(t->color()), o.inIllustration() ? 1 : 0);
}

void paintUi(const Engine& e, const GameObject& o) {
  const DrawShift shift = e.drawShift(o);
  const Vec2 p = shift.apply({o.position().x, o.position().y});
  const float w = o.size.x * shift.scale, h = o.size.y * shift.scale;
  if (auto* img = o.get<Image>(); img && img->enabled() && !invisible(img->color())) {
    // An image without a sprite is a plain rectangle, whose corner radius scales with its sides.
    if (img->sprite().empty())
      wc_draw_rect(o.name().c_str(), p.x, p.y, w, h, img->cornerRadius * shift.scale, pack(img->color()));
    else
      wc_draw_sprite(img->sprite().c_str(), o.name().c_str(), p.x, p.y, w, h, o.rotation(), pack(img->color()));
  }
  if (auto* t = o.get<Text>(); t && t->enabled() && !t->text().empty() && !invisible(t->color()))
    wc_draw_text(t->text().c_str(), o.name().c_str(), p.x, p.y, t->box.x, t->fontSize, o.rotation(), t->bold ? 1 : 0,
                 pack(t->color()), o.inIllustration() ? 1 : 0);
  // Noted even when the button's image or text was skipped as invisible, with the same shifted box
  // as the image.
  if (o.get<Button>()) wc_note_button(o.name().c_str(), p.x, p.y, w, h);
}

}  // namespace

void paintScene(const Engine& e) {
  const Scene* scene = e.scene();
  // Leaves before wc_draw_begin, so without a scene no frame is started.
  if (!scene) return;
  std::vector<const GameObject*> world, ui;
  e.forEachShown([&](GameObject& o) { (o.ui() ? ui : world).push_back(&o); });
  // Larger depth is further away; at equal depth the older object is drawn first.
  sortStable(world, [](const GameObject* a, const GameObject* b) {
    // Depths 5, 0 and 0 with serials 9, 7 and 3 are drawn in the order 9, 3, 7.
    if (a->position().z != b->position().z) return a->position().z > b->position().z;
    return a->serial < b->serial;
  });
  wc_draw_begin(pack(scene->camera.background));
  for (const GameObject* o : world) paintWorld(e, *o, scene->camera);
  for (const GameObject* o : ui) paintUi(e, *o);
  if (const GameObject* ring = e.focusRing())
    for (const FocusBar& bar : focusBars(*ring))
      wc_draw_rect("Focus ring", bar.centre.x, bar.centre.y, bar.size.x, bar.size.y, 0, pack(bar.colour));
  wc_draw_end();
}

}  // namespace wc::browser
