#pragma once
// The rules of a match, on the Match alone: setting out the board, carrying out a move,
// passing the turn, and what a challenge's verdict does. Nothing here knows the scene.
#include <cstdint>
#include <span>

#include "core/Match.h"

namespace wc::rules {

// The seats in the order their cups are set out: 1 and 3 always, 4 and 2 unless two players.
std::span<const int> seatsSetOut(MatchLayout layout);
// The cells a seat's cups start on: three or six along its start line. Seat 1's three sit
// one column right of seat 3's and seat 4's one row above seat 2's, so that the start is
// symmetric under a half turn of the board.
struct StartingCells {
  Cell cell[6];
  int count = 0;
  const Cell* begin() const { return cell; }
  const Cell* end() const { return cell + count; }
};
StartingCells startingCells(int seat, CupCount cups);
inline constexpr Cell kCorners[4] = {{0, 0}, {0, 7}, {7, 0}, {7, 7}};

// The starting position on the board and in the four seats' knowledge layers (the spare
// layer is left as it is).
void setOutBoard(Match& m, const MatchOptions& o);
// A fresh match owes nothing to the last one: no turns to sit out, no recorded move for the
// first turn advance to replay, no pending computer challenge, and seat 2 "to move" so that
// the first advance gives seat 3 the board without a countdown, no position seen yet; its
// tally starts at nothing. The computers' last look and plan, their beliefs and the spare
// layer are left as they are.
void beginMatch(Match& m);

// Whether a seat takes part: all four, or only 1 and 3 with two players.
bool seatInPlay(const MatchOptions& o, int seat);
// The win test after seat s locked a cup: its goal line full, and in the two-team layout
// its teammate's goal line full as well.
bool hasWon(const Grid& board, int seat, const MatchOptions& o);
// The next seat in play: 1, 3, 1, ... with two players; 1, 2, 3, 4, 1, ... otherwise.
void advanceTurn(Match& m, const MatchOptions& o);
// Every seat's knowledge of the last moved cup travels with it. A record whose source is a
// corner is no move at all (empty, or taken back by a challenge): the corners keep their 9.
void transferKnowledge(Match& m);
// The seat to move has no move and passes. When that completes a whole round in which no
// cup moved (every seat in play had its turn, a lost turn counting as one), the match ends
// with no winner. Only a seat with no move ends it, never a seat that can move.
void passWithoutMove(Match& m, const MatchOptions& o);
// The most times a position (the board and the seat to move) may come up at a turn's start:
// at the 50th the match ends with no winner, as a cup shuffled back and forth for ever would
// otherwise keep it going.
inline constexpr int kPositionRepeats = 50;
// The position in one number: the board's codes and the seat to move, hashed (64 bits make two
// positions of one match that share a number practically impossible).
std::uint64_t positionKey(const Grid& board, int seatToMove);
// Notes the position the seat to move starts its turn from; the kPositionRepeats-th time it
// comes up ends the match with no winner.
void notePosition(Match& m);

// Whether `seat` has a revealed cup on the board and none of its revealed cups can move:
// such a seat has no legal move at all.
bool forcedCupStuck(Match& m, int seat);

// Who makes a move, and how the two kinds of mover differ.
struct MoveRequest {
  int seat = 0;
  Cell from, to;
  bool byComputer = false;
  // A computer moving its own revealed cup: the cup is hidden again as the seat's own, and
  // the move stays open to challenge.
  bool forcedCup = false;
  // A computer whose cup stood where it thought: its layer carries what it knew to the target.
  bool memoryFollowsCup = false;
  // The way the move goes, as the reach search found it; anything but a way from `from` to
  // `to` is taken as the straight way.
  std::vector<Cell> path;
};
struct MoveOutcome {
  int cup = 0;               // the code the moved cup carries (a seat, before any locking)
  bool goal = false;         // it landed in the mover's goal line
  bool endedReveal = false;  // it was another seat's (or a person's own) revealed cup
  bool revealed = false;     // it landed in the mover's goal line as another seat's cup
};
// Carries out a move on the board, the knowledge layers and the last-move record: a cup that
// reaches the mover's goal line is locked if it is the mover's, revealed otherwise, and a
// lock that fills the goal line wins. Sets whether the move is open to challenge, and
// whether the coming turn pass skips its countdown.
MoveOutcome carryOutMove(Match& m, const MatchOptions& o, const MoveRequest& r);

// The seat challenge option k (1 to 3) stands for when seat `mover` moved and each other
// seat may challenge: the three other seats in ascending order.
int challengeOptionSeat(int mover, int k);

// The most turns a seat can owe: far more than any run of challenges gives, and the bound
// the saved match reads back.
inline constexpr int kMaxTurnsToSitOut = 1000;

// The verdicts of a challenge on `ruled`, the last move as it stood when the challenge was
// made. Honest: the challenger loses a turn and the cup stays, known as its owner's; the
// source is cleared first, so the knowledge transfer that passes the turn on finds nothing
// there. Not honest: the move is taken back. Either way the move cannot be challenged again.
void upholdMove(Match& m, const LastMove& ruled, int loser);
void takeBackMove(Match& m, const LastMove& ruled);

}  // namespace wc::rules
