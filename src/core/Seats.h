#pragma once
// How seats (the turn numbers 1 to 4) meet players (the rows of the players screen).
#include <optional>

#include "core/Match.h"

namespace wc::seats {

// The player who plays seat s: layout 1 seats 1, 2 -> 1 and 3, 4 -> 2; layout 2 the same;
// layout 3 (and any other) player s.
int playerNumber(int seat, int layout);
// The mind of the player of seat s (0 human, 1 Easy, 2 Normal, 3 Hard).
int seatMind(const MatchOptions& o, int seat);
// The colour of seat s (and of a cup code 1 to 4): the colour of player s, except seat 3
// in layout 1, which is player 2's. None for a seat outside 1 to 4.
std::optional<Color32> seatColor(const MatchOptions& o, int seat);
// Mind and colour of player p (1 to 4); 0 and no colour for anything else.
int playerMind(const MatchOptions& o, int player);
Color32 playerColor(const MatchOptions& o, int player);

}  // namespace wc::seats
