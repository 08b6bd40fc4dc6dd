#pragma once
// What one client of a room may see of its match: the board with every owner that is not
// public left out, the status, the countdown, the last move, the selection, the panel with
// what is open to this client, the end, and what happened once. Never a knowledge layer, a
// computer's plan or the owner of a cup that is neither locked nor revealed (the panel shows
// the challenged cup's owner only at the verdict, as everyone at a table sees it).
#include <optional>
#include <string>
#include <vector>

#include "core/Match.h"
#include "core/TurnMachine.h"
#include "online/Protocol.h"

namespace wc::online {

// The board's characters: '#' a corner, '.' empty, 'o' a cup whose owner is not public,
// '1' to '4' a cup locked in that seat's goal line, 'a' to 'd' a cup revealed as seat 1 to 4's.
char publicCell(const Grid& board, Cell c);
std::array<std::string, 8> publicBoard(const Grid& board);

const char* phaseName(Phase p);

// The seats of player `player` in the options' layout (the seats in play that player plays).
std::vector<int> seatsOf(const MatchOptions& o, int player);
// Whether player `player` may challenge the last move: one of its seats is neither the
// mover nor the mover's partner.
bool mayChallenge(const MatchOptions& o, const Match& m, int player);

// The events anyone may hear or see.
std::vector<PublicEvent> publicEvents(const turn::Events& events);

struct ViewOf {
  int player = 0;                     // the client's player
  int challenger = 0;                 // the player who opened the panel, 0 for a computer's challenge or none
  std::optional<std::string> status;  // in place of the match's status ("Player 2 is away")
  std::optional<std::string> hint;
};

// The state for one client of a match that has started.
PublicState publicState(const MatchOptions& o, const Match& m, const ViewOf& view);

}  // namespace wc::online
