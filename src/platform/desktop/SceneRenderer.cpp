#include "SceneRenderer.h"

#include <algorithm>
#include <vector>

namespace wc::desktop {

void SceneRenderer::draw() {
  const Scene* s = engine().scene();
  if (!s) return;
  drawWorld(*s);
  drawUi();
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
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });
  const CanvasFit& fit = painter_.fit();
  const float unit = s.camera.pixelsPerUnit * fit.scale;  // output pixels per world unit
  for (const Item& it : items) {
    GameObject& o = *it.obj;
    const Vec3 p = o.position();
    if (auto* r = o.get<SpriteRenderer>(); r && r->enabled() && !r->sprite().empty()) {
      Vec2 at = fit.toOutput(s.camera.worldToCanvas({p.x + r->offset.x, p.y + r->offset.y}));
      painter_.svg(r->sprite(), at, r->size.x * unit, r->size.y * unit, o.rotation(), r->color());
    }
    if (auto* t = o.get<Text>(); t && t->enabled()) {
      Vec2 at = fit.toOutput(s.camera.worldToCanvas({p.x, p.y}));
      painter_.text(t->text(), at, t->fontSize * unit, t->bold, t->color(), t->box.x * unit, o.rotation());
    }
  }
}

void SceneRenderer::drawUi() {
  const CanvasFit& fit = painter_.fit();
  engine().forEachShown([&](GameObject& o) {
    if (!o.ui()) return;
    const Vec3 p = o.position();
    const Vec2 at = fit.toOutput({p.x, p.y});
    const float w = o.size.x * fit.scale, h = o.size.y * fit.scale;
    if (auto* img = o.get<Image>(); img && img->enabled()) {
      if (img->sprite().empty())
        painter_.roundedRect(at, w, h, img->cornerRadius * fit.scale, img->color());
      else
        painter_.svg(img->sprite(), at, w, h, o.rotation(), img->color());
    }
    if (auto* t = o.get<Text>(); t && t->enabled())
      painter_.text(t->text(), at, t->fontSize * fit.scale, t->bold, t->color(), t->box.x * fit.scale, o.rotation());
  });
}

}  // namespace wc::desktop
