#pragma once
// How seats (turn numbers 1 to 4) meet players (the rows of the colours screen).
#include <optional>

#include "platform/Color.h"

namespace wc::seats {

// The player who plays seat s: layout 1 seats 1, 2 -> 1 and 3, 4 -> 2; layout 2 the same;
// layout 3 (and any other) player s.
int playerNumber(int seat, int layout);
// The mind of the player of seat s (0 human, 1 Easy, 2 Normal, 3 Hard).
int seatMind(int seat, int layout);
// The colour of seat s (and of a cup code 1 to 4): the colour of player s, except seat 3
// in layout 1, which is player 2's. None for a seat outside 1 to 4.
std::optional<Color32> seatColor(int seat, int layout);
// Mind and colour fields of player p (1 to 4).
int playerMind(int player);
Color32 playerColor(int player);

}  // namespace wc::seats
