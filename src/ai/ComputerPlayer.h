#pragma once
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class MatchSetup;
class MoveShow;

// The computer player: the move of the seat to move, and the computer seats' look at the
// last move to decide whether one of them challenges it.
class ComputerPlayer : public ComponentOf<ComputerPlayer> {
 public:
  ComputerPlayer(Match& m, const MatchOptions& o) : match_(m), options_(o) {}

  GameObject* discTemplate = nullptr;  // the coloured disc
  GameObject* waitTemplate = nullptr;  // the wait object that passes the turn on
  MatchSetup* setup = nullptr;         // for the challenge button
  MoveShow* show = nullptr;            // draws the move

  // Chooses and makes the move of the seat to move (none if it finds none), then creates
  // the wait object that passes the turn on.
  void playTurn();
  // Sets computerChallenges and challengerSeat for the last move; opening the panel is
  // left to the caller.
  void considerChallenge();

 private:
  // The search and ranking over the seat's own layer; leaves the result in plannedMove.
  void chooseMove(Grid& layer, int seat, int level, bool forced);
  // The planned move on the match and in the scene, then the next wait object.
  void carryOut(int seat, bool forced);
  // One computer seat's decision about the cup at the last move's source; a seat that may
  // not challenge only doubts.
  void decideChallenge(int seat, Cell source, bool mayChallenge);

  Match& match_;
  const MatchOptions& options_;
};

}  // namespace wc
