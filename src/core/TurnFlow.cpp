/*
 * Builds the texts of the status line and hands the board to the seat to move. The status texts
 * share one builder and differ in their endings. The hand-over takes the caller's answer on
 * whether a computer plays, then leaves the board locked for a computer or a passed turn, and
 * unlocked for a person who can move.
 */
#include "core/TurnFlow.h"

#include "ai/ComputerPlayer.h"
#include "core/MatchRules.h"
#include "core/Seats.h"
#include "platform/Decimal.h"

namespace wc::turnflow {

std::string playerText(const MatchOptions& o, int seat, const char* after) {
  std::string text = "Player ";
  text += decimal(seats::playerNumber(seat, o.layout));
  return text += after;
}

std::string turnText(const MatchOptions& o, int seat) { return playerText(o, seat, "'s\nTurn"); }
std::string lostTurnText(const MatchOptions& o, int seat) {
  return playerText(o, seat, o.layout == 2 ? "'s\nLost a Turn" : "\nLost a Turn");
}
std::string winnerText(const MatchOptions& o, int seat) { return playerText(o, seat, "\nWon"); }

bool computerByMind(const MatchOptions& o, int seat) { return seats::seatMind(o, seat) >= 1; }
// The seat check comes first, so a number that is no seat does not index seatLevel.
bool computerBySeatLevel(const MatchOptions& o, int seat) { return isSeat(seat) && o.seatLevel[seat] != 0; }

bool letSeatToMovePlay(Match& m, const MatchOptions& o, bool computer, ComputerPlayer* player,
                       const GameObject* waitTemplate) {
  const int seat = m.seatToMove;
  if (computer) {
    m.boardLocked = true;
    if (player) player->playTurn();
  } else if (rules::forcedCupStuck(m, seat)) {
    // A person whose only movable cup cannot move does not hold up the match.
    rules::passWithoutMove(m, o);
    m.boardLocked = true;
    // Read by the countdown of the wait object created next, which then leaves out the challenge
    // steps; passTurnOn clears it again.
    m.skipCountdown = true;
    engine().instantiate(waitTemplate, {0, 175, 0});
    return true;
  } else {
    m.boardLocked = false;
  }
  return false;
}

}  // namespace wc::turnflow
