#include "core/SeatShape.h"

#include "core/MatchRules.h"
#include "core/Seats.h"
#include "platform/Decimal.h"

namespace wc {

int SeatShape::playerOfColour(const MatchOptions& o, Color c) {
  for (int seat = 1; seat <= kSeats; ++seat)
    if (rules::seatInPlay(o, seat))
      if (auto own = seats::seatColor(o, seat); own && Color::from32(*own) == c)
        return seats::playerNumber(seat, o.layout);
  return 0;
}

std::string SeatShape::spriteOf(int player) { return isSeat(player) ? "shape_" + decimal(player) : std::string(); }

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
    self->setPosition({at.x + r->offset.x, at.y + r->offset.y, at.z - kAbove});
  }
  const std::string sprite = spriteOf(on ? playerOfColour(options_, colour) : 0);
  if (auto* img = self->get<Image>()) {
    img->setEnabled(!sprite.empty());
    if (!sprite.empty()) img->setSprite(sprite);
  } else if (auto* r = self->get<SpriteRenderer>()) {
    r->setEnabled(!sprite.empty());
    if (!sprite.empty()) r->setSprite(sprite);
  }
}

}  // namespace wc
