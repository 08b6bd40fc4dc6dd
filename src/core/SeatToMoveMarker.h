#pragma once
// "Seat to move": a bright band over the side strip of the seat whose turn it is, thicker than
// the strip, in the seat's colour on a light rim, with an arrow at each end pointing into the
// board. It follows the turn in every layout, so the two partners of a team, who share a
// player's colour and shape, are told apart; it goes at the end of the match. Only looks.
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class SeatToMoveMarker : public ComponentOf<SeatToMoveMarker> {
 public:
  SeatToMoveMarker(const Match& m, const MatchOptions& o) : match_(m), options_(o) {}

  GameObject* band = nullptr;    // "Seat to move"
  GameObject* rim = nullptr;     // "Seat to move rim", under it
  GameObject* arrows = nullptr;  // "Seat to move arrows", on it
  // [seat]: where the band stands on that seat's strip, and its turn in degrees (the arrows
  // are drawn pointing up, for the bottom side).
  Vec3 at[kSeats + 1] = {};
  float degrees[kSeats + 1] = {};

  void start() override;
  void update() override;

 private:
  void show(int seat);

  const Match& match_;
  const MatchOptions& options_;
  int shownSeat_ = -1;  // the seat it was last drawn for; 0 hidden
};

}  // namespace wc
