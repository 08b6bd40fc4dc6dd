/*
 * Redraws the bars from the options it holds by reference on every update, so a changed layout or
 * colour shows without a separate call.
 */
#include "menus/BoardMap.h"

#include "core/MatchRules.h"
#include "core/Seats.h"

namespace wc {

void BoardMap::update() {
  for (int seat = 1; seat <= kSeats; ++seat) {
    GameObject* bar = side[seat];
    if (!bar) continue;
    const bool inPlay = rules::seatInPlay(options_, seat);
    bar->setActive(inPlay);
    if (!inPlay) continue;
    // With no colour for the seat, the bar keeps the one it had.
    if (auto colour = seats::seatColor(options_, seat))
      if (auto* img = bar->get<Image>()) img->setColor(Color::from32(*colour));
    // The player's shape, by the player's number.
    if (shape[seat])
      if (auto* img = shape[seat]->get<Image>())
        img->setSprite(seats::shapeSprite(seats::playerNumber(seat, options_.layout)));
  }
}

}  // namespace wc
