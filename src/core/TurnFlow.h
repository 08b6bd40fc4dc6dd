#pragma once
// What the turn sequence and the challenge panel share once a turn has passed: the texts
// of the status line and handing the board to the seat to move.
#include <string>

#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class ComputerPlayer;

namespace turnflow {

// "Player N" for the player of `seat`, then `after`.
std::string playerText(const MatchOptions& o, int seat, const char* after);
// The status texts: "Player 1's\nTurn", "Player 3\nLost a Turn" (in the two-team layout
// "Player 1's\nLost a Turn"), "Player 2\nWon".
std::string turnText(const MatchOptions& o, int seat);
std::string lostTurnText(const MatchOptions& o, int seat);
std::string winnerText(const MatchOptions& o, int seat);

// Two readings of "a computer plays this seat". At the start of a turn the turn sequence
// asks the mind of the seat's player; after a challenge the panel asks the seat's level.
bool computerByMind(const MatchOptions& o, int seat);
bool computerBySeatLevel(const MatchOptions& o, int seat);

// The seat to move plays: a computer moves at once; a person whose only movable cup cannot
// move passes the turn on without a countdown (a new wait object); a person otherwise gets
// the board. Without a computer player in the scene a computer seat does nothing. True when
// the turn passed that way, so the caller can say why.
bool letSeatToMovePlay(Match& m, const MatchOptions& o, bool computer, ComputerPlayer* player,
                       const GameObject* waitTemplate);

}  // namespace turnflow
}  // namespace wc
