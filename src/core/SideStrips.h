#pragma once
// Where each player sits: a strip along the board's frame on every seat's start side, in
// the seat's colour, with its player's shape and number. Only seats in play have one. Each
// strip has a two-line edge, so that any colour reads against the wood and the table: on the
// inside the dark ink or the light edge, whichever stands further from the colour, and round
// that the light edge.
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class SideStrips : public ComponentOf<SideStrips> {
 public:
  explicit SideStrips(const MatchOptions& o) : options_(o) {}

  GameObject* strip[kSeats + 1] = {};  // [seat]: "Seat side 1" ... "Seat side 4"
  Text* number[kSeats + 1] = {};       // [seat]: the player's number on the strip
  GameObject* edge[kSeats + 1] = {};   // [seat]: the inner edge, under the strip
  Text* you[kSeats + 1] = {};          // [seat]: "You are Player N", on this device's seats online
  int yourPlayer = 0;                  // this device's player in an online match; 0 at a table

  void start() override;

 private:
  const MatchOptions& options_;
};

}  // namespace wc
