#include "core/TurnDisplay.h"

#include "core/MatchSetup.h"
#include "core/SeatShape.h"
#include "core/Seats.h"

namespace wc {

namespace {

// For each seat to move: TR, TL, BR, BL. "Start" on the seat's own side, "Finish" on its
// goal side.
constexpr const char* kLabels[4][4] = {
    {"Start", "Start", "Finish", "Finish"},
    {"Start", "Finish", "Start", "Finish"},
    {"Finish", "Finish", "Start", "Start"},
    {"Finish", "Start", "Finish", "Start"},
};

}  // namespace

const char* TurnDisplay::cornerLabel(int seat, int corner) { return kLabels[seat - 1][corner]; }

void TurnDisplay::update() {
  const int seat = match_.seatToMove;
  if (shownSeat_ == seat) return;
  const Color colour = Color::from32(seats::seatColor(options_, seat).value_or(Color32{255, 255, 255, 255}));
  if (pieces)
    for (GameObject* o : pieces->decorations()) {
      if (auto* r = o->get<SpriteRenderer>()) r->setColor(colour);
      SeatShape::refreshOn(o);
    }
  if (isSeat(seat)) {
    Text* labels[4] = {labelTR, labelTL, labelBR, labelBL};
    for (int i = 0; i < 4; ++i) labels[i]->setText(cornerLabel(seat, i));
  }
  shownSeat_ = seat;
}

}  // namespace wc
