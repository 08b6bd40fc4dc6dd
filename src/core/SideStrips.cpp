#include "core/SideStrips.h"

#include <string>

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
    if (auto colour = seats::seatColor(options_, seat))
      if (auto* r = strip[seat]->get<SpriteRenderer>()) r->setColor(Color::from32(*colour));
    SeatShape::refreshOn(strip[seat]);
    const int player = seats::playerNumber(seat, options_.layout);
    if (number[seat]) number[seat]->setText(decimal(player));
    if (you[seat]) {
      const bool mine = yourPlayer != 0 && player == yourPlayer;
      you[seat]->gameObject()->setActive(mine);
      if (mine) you[seat]->setText("You are Player " + decimal(player));
    }
  }
}

}  // namespace wc
