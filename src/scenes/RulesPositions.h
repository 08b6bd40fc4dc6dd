#pragma once
// The positions the rules pages show, made by the match's own rules: the players' first
// colours, a four-player start, a chained jump after the other player's step, and the
// goal line with a locked and a revealed cup.
#include "core/Match.h"

namespace wc::pages {

// A match's options with the colours the players screen first offers in `layout`.
MatchOptions firstOptions(MatchLayout layout, CupCount cups);

// The start of a match: every seat's cups on its start line, seat 3 to move.
Match startPosition(const MatchOptions& o);

// Two players: a few moves in, player 1 has just stepped a cup diagonally and seat 3's cup
// at (3, 1) can step, or jump twice up the middle.
struct MovePosition {
  Match match;
  Cell chosen{3, 1};
};
MovePosition movePosition(const MatchOptions& o);

// Two players, player 1 to move: one of seat 3's cups locked in its goal line, and one of
// player 1's cups that seat 3 has just moved in there, revealed, which player 1 must move on.
Match goalPosition(const MatchOptions& o);

}  // namespace wc::pages
