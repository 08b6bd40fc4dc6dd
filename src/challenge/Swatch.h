#pragma once
// The colour of a panel swatch or button, whether it is drawn as a UI picture (Image)
// or as a world sprite (SpriteRenderer), so the panel's logic does not care which.
#include "core/SeatShape.h"
#include "platform/Engine.h"

namespace wc::swatch {

// The swatch's shape (a SeatShape on it) follows its colour.
inline void setColor(GameObject* o, Color c) {
  if (!o) return;
  if (auto* img = o->get<Image>())
    img->setColor(c);
  else if (auto* r = o->get<SpriteRenderer>())
    r->setColor(c);
  SeatShape::refreshOn(o);
}

// A swatch without either component reads as all zero, which equals no colour in use.
inline Color color(const GameObject* o) {
  if (!o) return Color{0, 0, 0, 0};
  if (auto* img = o->get<Image>()) return img->color();
  if (auto* r = o->get<SpriteRenderer>()) return r->color();
  return Color{0, 0, 0, 0};
}

inline void show(GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

}  // namespace wc::swatch
