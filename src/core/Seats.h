#pragma once
// How seats (the turn numbers 1 to 4) meet players (the rows of the players screen), by
// the layout table.
#include <optional>

#include "core/Match.h"

namespace wc::seats {

// Whether a seat takes part: all four, or only 1 and 3 with two players.
bool inPlay(const MatchOptions& o, int seat);
// The player who plays seat s: with two players or two teams seats 1, 2 -> 1 and 3, 4 -> 2;
// with four players player s; 0 for a number that is no seat.
int playerNumber(int seat, MatchLayout layout);
// The seat on the same side in the two-team layout; 0 for a seat without a teammate.
int teammate(int seat, MatchLayout layout);
// The mind of the player of seat s (0 human, 1 Easy, 2 Normal, 3 Hard, 4 Expert).
int seatMind(const MatchOptions& o, int seat);
// The colour of seat s (and of a cup code 1 to 4): the colour of player s, except seat 3
// with two players, which is player 2's. None for a seat outside 1 to 4.
std::optional<Color32> seatColor(const MatchOptions& o, int seat);
// Mind and colour of player p (1 to 4); 0 and no colour for anything else.
int playerMind(const MatchOptions& o, int player);
Color32 playerColor(const MatchOptions& o, int player);

// The picture of player p's shape ("shape_1" a circle, "shape_2" a triangle, "shape_3" a
// square, "shape_4" a diamond); empty for no player.
const char* shapeSprite(int player);

// Whether a computer plays a seat. The turn asks in two ways, and they agree whenever the
// players screen set the match up: by the mind of the seat's player when a turn starts (and
// when a hint explains a wait), by the seat's level after a challenge and when the computer
// seats look at a move.
enum class Reading { PlayerMind, SeatLevel };
bool playedByComputer(const MatchOptions& o, int seat, Reading reading);

}  // namespace wc::seats
