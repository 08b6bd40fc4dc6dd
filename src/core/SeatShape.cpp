/*
 * Picks the shape for a coloured picture by comparing the parent's present colour with those of
 * the seats in play. The parent's Image is asked first and its SpriteRenderer otherwise. A
 * disabled parent, or one with neither, counts as player 0, which hides the shape.
 */
#include "core/SeatShape.h"

#include "core/MatchRules.h"
#include "core/Seats.h"

namespace wc {

int SeatShape::playerOfColour(const MatchOptions& o, Color c) {
  for (int seat = 1; seat <= kSeats; ++seat)
    if (rules::seatInPlay(o, seat))
      if (auto own = seats::seatColor(o, seat); own && Color::from32(*own) == c)
        return seats::playerNumber(seat, o.layout);
  return 0;
}

void SeatShape::refreshOn(GameObject* parent) {
  if (!parent) return;
  for (auto& c : parent->children())
    if (auto* shape = c->get<SeatShape>()) shape->refresh();
}

void SeatShape::refresh() {
  GameObject* self = gameObject();
  GameObject* parent = self->parent();
  if (!parent) return;
  Color colour;
  bool on = false;
  if (auto* img = parent->get<Image>()) {
    colour = img->color();
    on = img->enabled();
  } else if (auto* r = parent->get<SpriteRenderer>()) {
    colour = r->color();
    on = r->enabled();
    const Vec3 at = parent->position();
    // Only a parent drawn by a SpriteRenderer moves the shape: it follows the drawn picture,
    // offset included, and the smaller z brings it nearer the eye.
    self->setPosition({at.x + r->offset.x, at.y + r->offset.y, at.z - kAbove});
  }
  const char* sprite = seats::shapeSprite(on ? playerOfColour(options_, colour) : 0);
  const bool shown = *sprite != '\0';
  if (auto* img = self->get<Image>()) {
    img->setEnabled(shown);
    if (shown) img->setSprite(sprite);
  } else if (auto* r = self->get<SpriteRenderer>()) {
    r->setEnabled(shown);
    if (shown) r->setSprite(sprite);
  }
}

}  // namespace wc
