#include "core/MatchInvariants.h"

#include "core/MatchRules.h"
#include "core/Seats.h"
#include "platform/Decimal.h"

namespace wc::invariants {

namespace {

std::string cellName(Cell c) { return "(" + decimal(c.x) + ", " + decimal(c.y) + ")"; }
std::string cellName(int x, int y) { return cellName(Cell{x, y}); }

// The seat whose goal line holds cell (x, y) among the seats in play; 0 off every such line.
int goalOwner(const MatchOptions& o, int x, int y) {
  if (rules::isCorner(x, y)) return 0;
  for (int s = 1; s <= kSeats; ++s)
    if (seats::inPlay(o, s) && rules::inGoalLine(s, x, y)) return s;
  return 0;
}

// Whether v is a knowledge code: memory decay can raise an own cup's value several times
// in one turn, so a layer may hold any code up to the revealed own cup's.
bool knownCode(int v) { return v >= 0 && v <= knowledge::kRevealedOwn; }

class Checker {
 public:
  Checker(const Match& m, const MatchOptions& o, std::vector<std::string>& out) : m_(m), o_(o), out_(out) {}

  // Every colour the players screen offers is opaque, and no two players in a match get one;
  // a match set up without the screen may leave every colour unset (see-through).
  void options() {
    const LayoutInfo& l = layoutInfo(o_.layout);
    for (int a = 1; a <= kSeats; ++a)
      for (int b = a + 1; b <= kSeats; ++b) {
        if (!seats::inPlay(o_, a) || !seats::inPlay(o_, b) || l.colourOf[a] == l.colourOf[b]) continue;
        const Color32 ca = *seats::seatColor(o_, a), cb = *seats::seatColor(o_, b);
        if (ca == cb && ca.a != 0) fault("seats " + decimal(a) + " and " + decimal(b) + " wear one colour");
      }
  }

  void board() {
    int perSeat[kSeats + 1] = {};
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        const int c = m_.board[x][y];
        if (rules::isCorner(x, y)) {
          if (c != cellcode::kCorner) fault("board corner " + cellName(x, y) + " holds " + decimal(c) + ", not 9");
          continue;
        }
        if (c == cellcode::kEmpty) continue;
        if (c == cellcode::kLandingMark || c == cellcode::kSearchedMark) {
          fault("search mark " + decimal(c) + " left on the board at " + cellName(x, y));
        } else if (isSeat(c)) {
          ++perSeat[c];
        } else if (isSeat(c - cellcode::kRevealed)) {
          const int owner = c - cellcode::kRevealed;
          ++perSeat[owner];
          const int line = goalOwner(o_, x, y);
          if (line == 0 || line == owner)
            fault("revealed cup " + decimal(c) + " at " + cellName(x, y) + " is not in another seat's goal line");
        } else if (c == cellcode::kLocked) {
          if (const int owner = goalOwner(o_, x, y))
            ++perSeat[owner];
          else
            fault("locked cup at " + cellName(x, y) + " outside every goal line");
        } else {
          fault("board code " + decimal(c) + " at " + cellName(x, y));
        }
      }
    const int expected = cupsPerSeat(o_.cups);
    for (int s = 1; s <= kSeats; ++s) {
      const int want = seats::inPlay(o_, s) ? expected : 0;
      if (perSeat[s] != want)
        fault("seat " + decimal(s) + " has " + decimal(perSeat[s]) + " cups on the board, not " + decimal(want));
    }
  }

  // Every seat knows where the cups are, only not whose they are; until the turn advance has
  // carried the knowledge on, the last move's two cells may still show it as before.
  void layers() {
    const LastMove& l = m_.lastMove;
    const bool moving = !m_.advanced && !rules::isCorner(l.from.x, l.from.y);
    for (int seat = 0; seat <= kSeats; ++seat)
      for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
          const int v = m_.knowledge[seat][x][y];
          auto where = [&] { return "the layer of seat " + decimal(seat) + " at " + cellName(x, y); };
          if (seat == 0) {
            // The spare layer is kept as it is, within the codes a layer can hold.
            if (!knownCode(v)) fault(where() + " holds " + decimal(v));
            continue;
          }
          if (rules::isCorner(x, y)) {
            if (v != knowledge::kCorner) fault(where() + " holds " + decimal(v) + ", not 9");
            continue;
          }
          if (!knownCode(v)) {
            fault(where() + " holds " + decimal(v));
            continue;
          }
          const bool lastMoveCell = Cell{x, y} == l.from || Cell{x, y} == l.to;
          if (moving && lastMoveCell) continue;
          if ((v != knowledge::kEmpty) != cellcode::holdsCup(m_.board[x][y]))
            fault(where() + " holds " + decimal(v) + " where the board holds " + decimal(m_.board[x][y]));
        }
  }

  // The last move is the one the board shows: its cup where it went, its source empty; a
  // move taken back has a corner for its source and an empty target.
  void lastMove() {
    const LastMove& l = m_.lastMove;
    auto which = [&] { return "the last move " + cellName(l.from) + " to " + cellName(l.to); };
    if (!rules::onBoard(l.from.x, l.from.y) || !rules::onBoard(l.to.x, l.to.y)) {
      fault(which() + " leaves the board");
      return;
    }
    if (l.mover == 0 && l.cup == 0 && l.from == Cell{} && l.to == Cell{}) return;  // no move yet
    if (!seats::inPlay(o_, l.mover) || !isSeat(l.cup)) {
      fault(which() + " by seat " + decimal(l.mover) + " with cup " + decimal(l.cup));
      return;
    }
    const int at = m_.board[l.to.x][l.to.y];
    if (rules::isCorner(l.from.x, l.from.y)) {
      if (at != cellcode::kEmpty) fault(which() + ", taken back, has its target holding " + decimal(at));
      if (m_.moveOpen) fault(which() + ", taken back, is still open to challenge");
      return;
    }
    if (m_.board[l.from.x][l.from.y] != cellcode::kEmpty)
      fault(which() + " has its source holding " + decimal(m_.board[l.from.x][l.from.y]));
    const bool goal = rules::inGoalLine(l.mover, l.to.x, l.to.y);
    const int shown = !goal ? l.cup : l.cup == l.mover ? cellcode::kLocked : l.cup + cellcode::kRevealed;
    if (at != shown) fault(which() + " has cup " + decimal(l.cup) + " but its target holds " + decimal(at));
    if (m_.moveOpen && (goal || !isSeat(at))) fault(which() + " is open to challenge but no ordinary move");
    if (!m_.advanced && m_.seatToMove != l.mover)
      fault(which() + " has not passed the turn, yet seat " + decimal(m_.seatToMove) + " is to move");
  }

  void counters() {
    // Before the first turn advance seat 2 is "to move" in every layout.
    if (m_.advanced ? !seats::inPlay(o_, m_.seatToMove) : !isSeat(m_.seatToMove))
      fault("seat " + decimal(m_.seatToMove) + " to move");
    for (int s = 1; s <= kSeats; ++s) {
      const int owed = m_.turnsToSitOut[s];
      if (owed < 0 || owed > rules::kMaxTurnsToSitOut || (owed != 0 && !seats::inPlay(o_, s)))
        fault("seat " + decimal(s) + " owes " + decimal(owed) + " turns");
    }
    if (m_.turnsWithoutMove < 0 || m_.turnsWithoutMove > kMaxTurnsWithoutMove)
      fault(decimal(m_.turnsWithoutMove) + " turns without a move");
    if (m_.challengerSeat < 0 || m_.challengerSeat > kSeats) fault("challenger " + decimal(m_.challengerSeat));
  }

 private:
  void fault(std::string s) { out_.push_back(std::move(s)); }
  const Match& m_;
  const MatchOptions& o_;
  std::vector<std::string>& out_;
};

}  // namespace

std::vector<std::string> faults(const Match& m, const MatchOptions& o, unsigned checks) {
  std::vector<std::string> out;
  Checker c(m, o, out);
  if (checks & kOptions) c.options();
  if (checks & kBoard) c.board();
  if (checks & kLayers) c.layers();
  if (checks & kLastMove) c.lastMove();
  if (checks & kCounters) c.counters();
  return out;
}

}  // namespace wc::invariants
