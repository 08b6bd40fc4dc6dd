#pragma once
// A client's side of a room: the match as the server's public state pictures it, in a Match
// that the game scene draws as it draws a match at a table but that no rule ever plays (its
// hidden cups all carry seat 1's code, its moves no cup code), and the events to show once.
#include "core/Match.h"
#include "core/TurnMachine.h"
#include "online/Protocol.h"

namespace wc::online {

// The options a client draws the room's match with: the layout, cups, colours and minds.
MatchOptions optionsFrom(const RoomOptions& r);

struct Pictured {
  turn::Events events;  // sounds, hints, cups moving, the trace
  // The cups and discs the events leave do not stand where the state has them (the first
  // state, a state after a gap): lay every piece out again from the picture's board.
  bool setOut = false;
};

// Puts `s` into `m` and says what to show; `m` held the picture of the state before.
Pictured picture(const PublicState& s, Match& m, bool first);

}  // namespace wc::online
