#include "core/TurnDisplay.h"

#include "core/MatchSetup.h"
#include "core/SeatShape.h"
#include "core/Seats.h"

namespace wc {

namespace {

using Label = TurnDisplay::CornerLabel;
// For each seat to move: TR, TL, BR, BL. "Start" on the seat's own side, "Finish" on its
// goal side, each label tilted 45 degrees from the seat's direction towards its corner.
constexpr Label kLabels[4][4] = {
    {{"Start", 225}, {"Start", -225}, {"Finish", 225}, {"Finish", -225}},
    {{"Start", 45}, {"Finish", 45}, {"Start", 135}, {"Finish", 135}},
    {{"Finish", -45}, {"Finish", 45}, {"Start", -45}, {"Start", 45}},
    {{"Finish", -45}, {"Start", -45}, {"Finish", -135}, {"Start", -135}},
};

}  // namespace

TurnDisplay::CornerLabel TurnDisplay::cornerLabel(int seat, int corner) { return kLabels[seat - 1][corner]; }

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
    for (int i = 0; i < 4; ++i) {
      const CornerLabel label = cornerLabel(seat, i);
      labels[i]->setText(label.text);
      labels[i]->gameObject()->setRotation(label.angle);
    }
  }
  shownSeat_ = seat;
}

}  // namespace wc
