/*
 * Sets up the side strips once, at start: seats out of play are hidden, the others coloured and
 * labelled. The strips, texts and yourPlayer must be set before that, since nothing here looks at
 * them again.
 */
#include "core/SideStrips.h"

#include <string>

#include "core/Contrast.h"
#include "core/MatchRules.h"
#include "core/SeatShape.h"
#include "core/Seats.h"
#include "platform/Decimal.h"

namespace wc {

void SideStrips::start() {
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!strip[seat]) continue;
    const bool inPlay = rules::seatInPlay(options_, seat);
    strip[seat]->setActive(inPlay);
    if (!inPlay) continue;
    if (auto colour = seats::seatColor(options_, seat)) {
      const Color c = Color::from32(*colour);
      if (auto* r = strip[seat]->get<SpriteRenderer>()) r->setColor(c);
      if (auto* r = edge[seat] ? edge[seat]->get<SpriteRenderer>() : nullptr) r->setColor(contrast::inkOn(c));
    }
    // Must follow setColor, because the shape is chosen from the strip's colour at this moment.
    SeatShape::refreshOn(strip[seat]);
    const int player = seats::playerNumber(seat, options_.layout);
    if (number[seat]) number[seat]->setText(decimal(player));
    if (you[seat]) {
      // Compared by player, so with two teams both seats of that player are marked.
      const bool mine = yourPlayer != 0 && player == yourPlayer;
      you[seat]->gameObject()->setActive(mine);
      if (mine) you[seat]->setText("You are Player " + decimal(player));
    }
  }
}

}  // namespace wc
