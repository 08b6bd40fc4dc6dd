#include "core/MatchRules.h"

#include <algorithm>

#include "core/Reach.h"
#include "core/Seats.h"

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

std::span<const int> seatsSetOut(MatchLayout layout) {
  const LayoutInfo& l = layoutInfo(layout);
  return {l.setOut, static_cast<std::size_t>(l.seatsInPlay)};
}

StartingCells startingCells(int seat, CupCount cups) {
  StartingCells out;
  if (!isSeat(seat)) return out;
  const SeatGeometry& g = kSeatGeometry[seat];
  int from = 0, to = -1;
  if (cups == CupCount::Six) {
    from = 1;
    to = 6;
  } else if (cups == CupCount::Three) {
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
  m.seatToMove = 2;
  m.skipCountdown = true;
  m.lastMove = LastMove{};
  m.computerChallenges = false;
  m.challengerSeat = 0;
  m.moveOpen = false;
  m.advanced = false;
  m.turnsWithoutMove = 0;
  m.noWinner = false;
  m.noWinnerReason = NoWinnerReason::None;
  m.seenPositions.clear();
  m.tally = MatchTally{};
}

bool seatInPlay(const MatchOptions& o, int seat) { return seats::inPlay(o, seat); }

bool hasWon(const Grid& board, int seat, const MatchOptions& o) {
  const int c = cupsPerSeat(o.cups);
  if (c == 0 || lockedInGoal(board, seat) != c) return false;
  if (const int partner = seats::teammate(seat, o.layout)) return lockedInGoal(board, partner) == c;
  return true;
}

void passWithoutMove(Match& m, const MatchOptions& o) {
  if (++m.turnsWithoutMove >= layoutInfo(o.layout).seatsInPlay) {
    m.noWinner = true;
    m.noWinnerReason = NoWinnerReason::RoundWithoutMove;
  }
}

std::uint64_t positionKey(const Grid& board, int seatToMove) {
  // FNV-1a over the 64 codes and the seat, then a final mix so that near positions spread.
  std::uint64_t h = 14695981039346656037ull;
  auto add = [&h](int v) {
    h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(v));
    h *= 1099511628211ull;
  };
  for (const auto& column : board)
    for (int v : column) add(v);
  add(seatToMove);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

void notePosition(Match& m) {
  const std::uint64_t key = positionKey(m.board, m.seatToMove);
  auto seen = std::find_if(m.seenPositions.begin(), m.seenPositions.end(),
                           [key](const SeenPosition& p) { return p.key == key; });
  if (seen == m.seenPositions.end()) {
    m.seenPositions.push_back({key, 1});
    return;
  }
  if (++seen->times >= kPositionRepeats) {
    m.noWinner = true;
    m.noWinnerReason = NoWinnerReason::RepeatedPosition;
  }
}

void advanceTurn(Match& m, const MatchOptions& o) {
  int& turn = m.seatToMove;
  // Only seats come out of the table; anything else just counts on, as a hand-made position may have it.
  turn = turn >= 0 && turn <= kSeats ? layoutInfo(o.layout).next[turn] : turn + 1;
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
  const int code = board[s.x][s.y];
  board[s.x][s.y] = cellcode::kEmpty;
  board[t.x][t.y] = code;
  m.lastMove.to = t;
  m.lastMove.cup = code;
  m.lastMove.mover = r.seat;
  if (r.path.size() >= 2 && r.path.front() == s && r.path.back() == t)
    m.lastMove.path = r.path;
  else
    m.lastMove.path = {s, t};
  out.cup = code;

  if (r.memoryFollowsCup) {
    Grid& own = m.knowledge[r.seat];
    own[t.x][t.y] = r.forcedCup ? knowledge::kOwn : own[s.x][s.y];
    own[s.x][s.y] = knowledge::kEmpty;
  }

  out.goal = inGoalLine(r.seat, t.x, t.y);
  if (out.goal) {
    m.skipCountdown = true;
    tellEverySeat(m, s, knowledge::kEmpty);
    if (code == r.seat) {
      m.seenPositions.clear();  // no position from before a lock can come back
      tellEverySeat(m, t, knowledge::kLocked);
      board[t.x][t.y] = cellcode::kLocked;
      if (hasWon(board, r.seat, o)) m.won = true;
    } else {
      out.revealed = true;
      tellEverySeat(m, t, knowledge::kOther);
      if (isSeat(code)) m.knowledge[code][t.x][t.y] = knowledge::kRevealedOwn;
      board[t.x][t.y] += cellcode::kRevealed;
    }
  } else if (r.byComputer) {
    // A computer's move that ended a reveal passes without a countdown; any other does not.
    m.skipCountdown = out.endedReveal;
  } else if (out.endedReveal) {
    // So does a person's move of a revealed cup; a person's other moves leave it as the
    // last turn advance did.
    m.skipCountdown = true;
  }

  // Only an ordinary move may be challenged.
  m.moveOpen = !out.goal && !out.endedReveal;
  m.advanced = false;
  return out;
}

int challengeOptionSeat(int mover, int k) {
  switch (k) {
    case 1: return mover == 1 ? 2 : 1;
    case 2: return (mover == 1 || mover == 2) ? 3 : 2;
    case 3: return mover == 4 ? 3 : 4;
    default: return 0;
  }
}

void upholdMove(Match& m, const LastMove& last, int loser) {
  if (isSeat(loser) && m.turnsToSitOut[loser] < kMaxTurnsToSitOut) m.turnsToSitOut[loser] += 1;
  tellEverySeat(m, last.from, knowledge::kEmpty);
  tellEverySeat(m, last.to, knowledge::kOther);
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
