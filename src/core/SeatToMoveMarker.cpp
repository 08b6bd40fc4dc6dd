/*
 * Checks the match at every update and redraws the marker only when the seat to show changes.
 * Starting with show(0) hides the parts and replaces the initial -1. The places and turns per seat
 * are only read here, so they must be filled in before a seat is shown.
 */
#include "core/SeatToMoveMarker.h"

#include "core/Contrast.h"
#include "core/MatchRules.h"
#include "core/Seats.h"

namespace wc {

void SeatToMoveMarker::start() { show(0); }

void SeatToMoveMarker::update() {
  const int seat = match_.seatToMove;
  const bool toMove = !match_.endShown && rules::seatInPlay(options_, seat);
  if (const int shown = toMove ? seat : 0; shown != shownSeat_) show(shown);
}

void SeatToMoveMarker::show(int seat) {
  shownSeat_ = seat;
  for (GameObject* o : {band, rim, arrows})
    if (o) o->setActive(seat != 0);
  if (seat == 0) return;
  const Color colour = Color::from32(seats::seatColor(options_, seat).value_or(Color32{255, 255, 255, 255}));
  // The rim behind the band, the arrows in front of it.
  const float depth[3] = {0, 0.01f, -0.01f};
  GameObject* parts[3] = {band, rim, arrows};
  for (int i = 0; i < 3; ++i) {
    if (!parts[i]) continue;
    // With z at 5 the band stays at 5, the rim goes to 5.01 and the arrows to 4.99.
    parts[i]->setPosition({at[seat].x, at[seat].y, at[seat].z + depth[i]});
    parts[i]->setRotation(degrees[seat]);
  }
  if (auto* r = band ? band->get<SpriteRenderer>() : nullptr) r->setColor(colour);
  if (auto* r = arrows ? arrows->get<SpriteRenderer>() : nullptr) r->setColor(contrast::inkOn(colour));
}

}  // namespace wc
