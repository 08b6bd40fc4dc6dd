/*
 * Applies the rules by writing straight into the caller's Match and keeps no state of its own. The
 * board holds what is really in a cell and the four seat layers hold what each seat believes about
 * it, so a change to a cup usually has to reach both. carryOutMove records the move in lastMove,
 * and transferKnowledge later uses that record to carry beliefs along. Steps that have already
 * settled the layers empty the source there, which leaves the later transfer nothing to carry.
 */
#include "core/MatchRules.h"

#include "core/Reach.h"

namespace wc::rules {

namespace {

void fill(Grid& g, int v) {
  for (auto& column : g)
    for (int& c : column) c = v;
}

// Every seat's layer (not the spare one) holds the same about cell c.
void tellEverySeat(Match& m, Cell c, int v) {
  for (int seat = 1; seat <= kSeats; ++seat) m.knowledge[seat][c.x][c.y] = v;
}

}  // namespace

// The two-player seats come first in the table, so layout 1 takes the first two entries, 1 and 3.
// The table is static, so the span stays valid after the return.
std::span<const int> seatsSetOut(int layout) {
  static constexpr int kOrder[] = {1, 3, 4, 2};
  return {kOrder, layout == 1 ? 2u : 4u};
}

StartingCells startingCells(int seat, int cups) {
  StartingCells out;
  if (!isSeat(seat)) return out;
  const SeatGeometry& g = kSeatGeometry[seat];
  // This range is empty, so a cup option other than 1 or 2 yields no cells. Option 2 takes places
  // 1 to 6, filling the array exactly.
  int from = 0, to = -1;
  if (cups == 2) {
    from = 1;
    to = 6;
  } else if (cups == 1) {
    from = g.threeCupsFrom;
    to = from + 2;
  }
  for (int k = from; k <= to; ++k) out.cell[out.count++] = onLine(g, g.startLine, k);
  return out;
}

void setOutBoard(Match& m, const MatchOptions& o) {
  for (int seat = 1; seat <= kSeats; ++seat) fill(m.knowledge[seat], knowledge::kEmpty);
  for (int seat : seatsSetOut(o.layout))
    for (Cell c : startingCells(seat, o.cups))
      for (int layer = 1; layer <= kSeats; ++layer)
        m.knowledge[layer][c.x][c.y] = layer == seat ? knowledge::kOwn : knowledge::kOther;
  for (Cell c : kCorners) tellEverySeat(m, c, knowledge::kCorner);

  fill(m.board, cellcode::kEmpty);
  for (Cell c : kCorners) m.board[c.x][c.y] = cellcode::kCorner;
  for (int seat : seatsSetOut(o.layout))
    for (Cell c : startingCells(seat, o.cups)) m.board[c.x][c.y] = seat;
}

void beginMatch(Match& m) {
  for (int s = 1; s <= kSeats; ++s) m.turnsToSitOut[s] = 0;
  m.won = false;
  // advanceTurn makes 3 of this in either layout, as its two-player correction touches only a
  // result of 2 or 4.
  m.seatToMove = 2;
  m.skipCountdown = true;
  m.lastMove = LastMove{};
  m.computerChallenges = false;
  m.challengerSeat = 0;
  m.boardLocked = true;
  m.moveOpen = false;
  m.advanced = false;
  m.turnsWithoutMove = 0;
  m.noWinner = false;
}

bool seatInPlay(const MatchOptions& o, int seat) {
  if (!isSeat(seat)) return false;
  return o.layout != 1 || seat == 1 || seat == 3;
}

// Counts passes in a row, since a carried-out or taken-back move resets the count. With two
// players the second pass ends the match, with four the fourth.
void passWithoutMove(Match& m, const MatchOptions& o) {
  const int seatsInPlay = o.layout == 1 ? 2 : kSeats;
  if (++m.turnsWithoutMove >= seatsInPlay) m.noWinner = true;
}

void advanceTurn(Match& m, const MatchOptions& o) {
  int& turn = m.seatToMove;
  ++turn;
  if (turn == kSeats + 1)
    turn = 1;
  else if (o.layout == 1) {
    // With two players the step lands on an unused seat and is pushed on: 1 goes to 2 and then 3,
    // 3 goes to 4 and then 1.
    if (turn == 2)
      turn = 3;
    else if (turn == 4)
      turn = 1;
  }
}

void transferKnowledge(Match& m) {
  const Cell from = m.lastMove.from, to = m.lastMove.to;
  if (isCorner(from.x, from.y)) return;
  for (int seat = 1; seat <= kSeats; ++seat) {
    Grid& layer = m.knowledge[seat];
    const int v = layer[from.x][from.y];
    // A layer with nothing at the source keeps what it held about the target, so running the
    // transfer twice changes nothing more.
    if (v != knowledge::kEmpty) {
      layer[to.x][to.y] = v;
      layer[from.x][from.y] = knowledge::kEmpty;
    }
  }
}

bool forcedCupStuck(Match& m, int seat) {
  bool forced = false;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (m.board[x][y] == seat + cellcode::kRevealed) {
        forced = true;
        if (!personTargets(m.board, {x, y}, seat).empty()) return false;
      }
  return forced;
}

MoveOutcome carryOutMove(Match& m, const MatchOptions& o, const MoveRequest& r) {
  Grid& board = m.board;
  const Cell s = r.from, t = r.to;
  MoveOutcome out;
  if (r.forcedCup) {
    // Drops the reveal without setting endedReveal, which is what leaves a forced move open to
    // challenge unless it reaches the goal line.
    board[s.x][s.y] = r.seat;
  } else if (board[s.x][s.y] > cellcode::kRevealed) {
    // Moving a revealed cup hides it again; its owner knows it as a plain own cup once more,
    // so that knowledge no longer forces the owner to move it. A computer that took another
    // seat's revealed cup for its own corrects the owner's layer only where it held 15.
    out.endedReveal = true;
    board[s.x][s.y] -= cellcode::kRevealed;
    const int owner = board[s.x][s.y];
    if (isSeat(owner)) {
      int& known = m.knowledge[owner][s.x][s.y];
      if (!r.byComputer || known == knowledge::kRevealedOwn) known = knowledge::kOwn;
    }
  }

  m.lastMove.from = s;
  m.turnsWithoutMove = 0;
  // Read after any reveal mark is off, so lastMove.cup holds a plain seat number for upholdMove
  // and takeBackMove to index a layer with.
  const int code = board[s.x][s.y];
  board[s.x][s.y] = cellcode::kEmpty;
  board[t.x][t.y] = code;
  m.lastMove.to = t;
  m.lastMove.cup = code;
  m.lastMove.mover = r.seat;
  out.cup = code;

  if (r.memoryFollowsCup) {
    Grid& own = m.knowledge[r.seat];
    own[t.x][t.y] = r.forcedCup ? knowledge::kOwn : own[s.x][s.y];
    own[s.x][s.y] = knowledge::kEmpty;
  }

  out.goal = inGoalLine(r.seat, t.x, t.y);
  if (out.goal) {
    m.skipCountdown = true;
    // With the source empty in every layer, transferKnowledge cannot overwrite what is written
    // about the target below.
    tellEverySeat(m, s, knowledge::kEmpty);
    if (code == r.seat) {
      tellEverySeat(m, t, knowledge::kLocked);
      // The lock goes on the board before hasWon looks at it, so the arriving cup is seen as
      // locked.
      board[t.x][t.y] = cellcode::kLocked;
      if (hasWon(board, r.seat, o.cups, o.layout)) m.won = true;
    } else {
      out.revealed = true;
      tellEverySeat(m, t, knowledge::kOther);
      if (isSeat(code)) m.knowledge[code][t.x][t.y] = knowledge::kRevealedOwn;
      board[t.x][t.y] += cellcode::kRevealed;
    }
  } else if (r.byComputer) {
    // A computer's move that ended a reveal passes without a countdown; any other does not.
    m.skipCountdown = out.endedReveal;
  }

  // Only an ordinary move may be challenged.
  m.moveOpen = !out.goal && !out.endedReveal;
  m.advanced = false;
  return out;
}

void upholdMove(Match& m, const LastMove& last, int loser) {
  if (isSeat(loser)) m.turnsToSitOut[loser] += 1;
  tellEverySeat(m, last.from, knowledge::kEmpty);
  tellEverySeat(m, last.to, knowledge::kOther);
  // Must follow the write to every seat, which has just marked the owner's own layer as another's
  // cup too.
  if (isSeat(last.cup)) m.knowledge[last.cup][last.to.x][last.to.y] = knowledge::kOwn;
  m.moveOpen = false;
}

void takeBackMove(Match& m, const LastMove& last) {
  Grid& board = m.board;
  board[last.from.x][last.from.y] = board[last.to.x][last.to.y];
  board[last.to.x][last.to.y] = cellcode::kEmpty;
  tellEverySeat(m, last.from, knowledge::kOther);
  tellEverySeat(m, last.to, knowledge::kEmpty);
  if (isSeat(last.cup)) m.knowledge[last.cup][last.from.x][last.from.y] = knowledge::kOwn;
  // A corner as source makes transferKnowledge return at once. It is reset last because `last` may
  // refer to m.lastMove itself.
  m.lastMove.from = Cell{0, 0};
  m.moveOpen = false;
  m.turnsWithoutMove = 0;  // a cup moved back
}

}  // namespace wc::rules
