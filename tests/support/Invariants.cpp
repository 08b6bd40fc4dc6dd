/*
 * Compares the match's board with the seats' knowledge and with the objects shown in the scene,
 * and collects each contradiction as a line of text. check() runs the passes of Checker over the
 * global match state; the scene pass comes before the progress pass, which needs its count of wait
 * objects. Stepper moves a headless driver's clock from one interesting instant to the next, runs
 * a frame there and checks again, until a report has faults. movableCells() works out legal moves
 * from the board alone, so the progress pass can tell whether a human seat is stuck.
 */
#include "support/Invariants.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "core/BoardRules.h"
#include "core/MatchSetup.h"
#include "core/MoveTarget.h"
#include "core/Seats.h"
#include "core/SelectableCup.h"
#include "core/TurnDisplay.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "support/MatchState.h"

namespace wc::invariants {

namespace {

using Board = int[8][8];

// Codes 1 to 4 are a seat's own cups, 7 is a locked cup, and 11 to 14 are revealed cups of seat
// code - 10.
bool holdsCup(int code) { return (code >= 1 && code <= 4) || code == 7 || (code >= 11 && code <= 14); }

// Layout 1 is played by seats 1 and 3 alone; in other layouts all four seats play.
bool seatInPlay(int seat, int layout) {
  if (seat < 1 || seat > 4) return false;
  return layout != 1 || seat == 1 || seat == 3;
}

// The seat whose goal line holds cell (x, y); 0 off every line (corners included).
int goalOwner(int x, int y) {
  // Corners are ruled out first, so they have no owner whatever inGoalLine says of them.
  if (rules::isCorner(x, y)) return 0;
  for (int s = 1; s <= 4; ++s)
    if (rules::inGoalLine(s, x, y)) return s;
  return 0;
}

// A seat never moves backwards: seat 1 not up, seat 2 not right, seat 3 not down, seat 4 not left.
bool allowed(int seat, int dx, int dy) {
  // The backward diagonals are barred too: for seat 1, dy == 1 is refused with each dx, which
  // leaves five of the eight directions.
  switch (seat) {
    case 1: return dy != 1;
    case 2: return dx != 1;
    case 3: return dy != -1;
    case 4: return dx != -1;
    default: return false;
  }
}

// True if a cup at (x, y), which must be on the board, has at least one move: a step onto an empty
// neighbour, or a jump over one occupied cell onto an empty one. Corners hold 9, so they are never
// a target.
bool hasTarget(const Board& b, int seat, int x, int y) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if ((dx == 0 && dy == 0) || !allowed(seat, dx, dy)) continue;
      int sx = x + dx, sy = y + dy, jx = x + 2 * dx, jy = y + 2 * dy;
      if (rules::onBoard(sx, sy) && b[sx][sy] == 0) return true;
      // If the landing cell is on the board, so is the cell jumped over, which lies between it and
      // (x, y); b[sx][sy] needs no bounds test of its own.
      if (rules::onBoard(jx, jy) && b[sx][sy] != 0 && b[jx][jy] == 0) return true;
    }
  return false;
}

// A missing object counts as hidden, and so does one that is still active but already marked for
// removal.
bool shown(const GameObject* o) { return o && o->activeInHierarchy() && !o->removing; }

std::string cellName(int x, int y) {
  std::string s(1, '(');
  s += std::to_string(x);
  s += ", ";
  s += std::to_string(y);
  s += ')';
  return s;
}

// Nine significant digits tell any two different floats apart. Positions are compared exactly, so
// a message with fewer digits could show a wrong position that looks right.
std::string posName(Vec3 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.9g, %.9g, %.9g)", p.x, p.y, p.z);
  return buf;
}

// Each pass adds its faults to the caller's report, which must outlive the checker. The passes
// read the match and change nothing in it.
class Checker {
 public:
  explicit Checker(Report& r) : r_(r) {}

  void board() {
    const auto& b = currentMatch().board;
    const int layout = matchOptions().layout;
    // Indexed by seat number, so entry 0 stays unused.
    int perSeat[5] = {};
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        const int c = b[x][y];
        const bool corner = rules::isCorner(x, y);
        if (corner) {
          if (c != 9) fault("board corner " + cellName(x, y) + " holds " + std::to_string(c) + ", not 9");
          continue;
        }
        if (c == 0) continue;
        // A leftover mark counts for no seat, so one that replaced a cup also makes that seat's
        // total come out short.
        if (c == 5 || c == 6) {
          fault("search mark " + std::to_string(c) + " left on the board at " + cellName(x, y));
        } else if (c >= 1 && c <= 4) {
          ++perSeat[c];
        } else if (c >= 11 && c <= 14) {
          ++perSeat[c - 10];
          // A revealed cup must stand in the goal line of some other seat: a 12 belongs to seat 2
          // and may lie in the line of seat 1, 3 or 4, but not in its own or in open field.
          if (goalOwner(x, y) == 0 || goalOwner(x, y) == c - 10)
            fault("revealed cup " + std::to_string(c) + " at " + cellName(x, y) +
                  " is not in another seat's goal line");
        } else if (c == 7) {
          // Code 7 does not say whose cup it is, so the goal line it stands in decides: a 7 in
          // seat 3's line counts as one of seat 3's cups.
          int owner = goalOwner(x, y);
          if (owner == 0)
            fault("locked cup at " + cellName(x, y) + " outside every goal line");
          else
            ++perSeat[owner];
        } else {
          fault("board code " + std::to_string(c) + " at " + cellName(x, y));
        }
      }
    // Own, revealed and locked cups together must add up to the number chosen in the options.
    // Seats out of play must have none, as seats 2 and 4 in layout 1.
    const int expected = rules::cupCount(matchOptions().cups);
    for (int s = 1; s <= 4; ++s) {
      int want = seatInPlay(s, layout) ? expected : 0;
      if (perSeat[s] != want)
        fault("seat " + std::to_string(s) + " has " + std::to_string(perSeat[s]) + " cups on the board, not " +
              std::to_string(want));
    }
  }

  void layers() {
    const auto& b = currentMatch().board;
    for (int seat = 1; seat <= kSeats; ++seat)
      for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
          const int v = currentMatch().knowledge[seat][x][y];
          auto layer = [seat] { return "the layer of seat " + std::to_string(seat); };
          if (rules::isCorner(x, y)) {
            if (v != 9) fault(layer() + " corner " + cellName(x, y) + " holds " + std::to_string(v) + ", not 9");
            continue;
          }
          // Off the corners, a layer may hold 0 to 7 or 15.
          if (v < 0 || v == 8 || v == 9 || (v >= 10 && v != 15))
            fault(layer() + " holds " + std::to_string(v) + " at " + cellName(x, y));
          // Once the turn advance after the last move has carried the knowledge on, every
          // seat knows where the cups are, only not whose they are.
          if (currentMatch().advanced && (v != 0) != holdsCup(b[x][y]))
            fault(layer() + " holds " + std::to_string(v) + " at " + cellName(x, y) + " where the board holds " +
                  std::to_string(b[x][y]));
        }
  }

  void scene() {
    Engine& e = engine();
    const auto& b = currentMatch().board;
    // Keyed by x * 8 + y, as in movableCells(), so cell (2, 3) is 19.
    std::map<int, int> cupsAt;
    int waits = 0, blues = 0, clicked = 0;
    std::vector<GameObject*> greens, discs;
    e.forEachShown([&](GameObject& o) {
      if (o.removing) return;
      const std::string& n = o.name();
      if (n == "white(Clone)") {
        Vec3 p = o.position();
        Cell c = rules::positionToCell(p);
        if (!rules::onBoard(c.x, c.y)) {
          fault("cup object off the board at " + posName(p));
          return;
        }
        // positionToCell maps a position to a cell, and turning that cell back into a position
        // must give the very same numbers; a cup left slightly off its place fails here. Cups are
        // compared at 5, discs and target markers at 0.
        if (!(p == rules::cellToPosition(c, 5)))
          fault("cup object at " + posName(p) + ", not exactly on cell " + cellName(c.x, c.y));
        if (!holdsCup(b[c.x][c.y]))
          fault("cup object on " + cellName(c.x, c.y) + " where the board holds " + std::to_string(b[c.x][c.y]));
        // Testing for exactly 2 reports a crowded cell once, even if a third cup object stands
        // there.
        if (++cupsAt[c.x * 8 + c.y] == 2) fault("two cup objects on " + cellName(c.x, c.y));
        if (o.tag() == "clicked")
          ++clicked;
        else if (o.tag() != "unclicked")
          fault("cup object tagged \"" + o.tag() + "\"");
      } else if (n == "Wait script(Clone)") {
        ++waits;
      } else if (n == "blue(Clone)") {
        ++blues;
      } else if (n == "green(Clone)") {
        greens.push_back(&o);
      } else if (n == "color_center(Clone)") {
        discs.push_back(&o);
      }
    });
    // The other direction of the check above: a cup on the board without an object would otherwise
    // go unnoticed.
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (holdsCup(b[x][y]) && cupsAt.count(x * 8 + y) == 0)
          fault("board holds " + std::to_string(b[x][y]) + " at " + cellName(x, y) + " and no cup object stands there");
    if (waits > 1) fault(std::to_string(waits) + " wait objects");
    if (blues > 1) fault(std::to_string(blues) + " selection markers");
    // Together with the limit of one marker, this means either no cup is tagged and no marker
    // shown, or one of each.
    if (clicked != blues)
      fault(std::to_string(clicked) + " cups tagged \"clicked\" with " + std::to_string(blues) + " selection markers");
    if (!greens.empty() && blues == 0) fault(std::to_string(greens.size()) + " target markers without a selection");
    if (blues > 0 && currentMatch().boardLocked) fault("a selection is shown while input is locked");
    for (GameObject* g : greens) {
      Vec3 p = g->position();
      Cell c = rules::positionToCell(p);
      // The bounds test must stay first, since it keeps the last condition from reading outside
      // the board.
      if (!rules::onBoard(c.x, c.y) || !(p == rules::cellToPosition(c, 0)) || b[c.x][c.y] != 0)
        fault("target marker at " + posName(p) + " is not on an empty cell");
    }
    // A coloured disc marks every locked and every revealed cup, and nothing else.
    std::map<int, int> discAt;
    for (GameObject* d : discs) {
      Vec3 p = d->position();
      Cell c = rules::positionToCell(p);
      if (!rules::onBoard(c.x, c.y) || !(p == rules::cellToPosition(c, 0))) {
        fault("disc at " + posName(p) + ", not exactly on a cell");
        continue;
      }
      const int code = b[c.x][c.y];
      if (code != 7 && !(code >= 11 && code <= 14))
        fault("disc on " + cellName(c.x, c.y) + " where the board holds " + std::to_string(code));
      ++discAt[c.x * 8 + c.y];
    }
    // The loop above finds discs without a cup to mark; this one finds locked or revealed cups
    // without a disc.
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        const int code = b[x][y];
        if ((code == 7 || (code >= 11 && code <= 14)) && discAt.count(x * 8 + y) == 0)
          fault("board holds " + std::to_string(code) + " at " + cellName(x, y) + " without its disc");
      }
    // progress() reads this, so it must run after scene(); otherwise it would see no wait objects.
    waits_ = waits;
  }

  // The match can go on: something is due, a person can act, or the end is shown.
  void progress() {
    Engine& e = engine();
    const bool due = e.nextDue().has_value();
    const int layout = matchOptions().layout;
    const int turn = currentMatch().seatToMove;
    MatchSetup* setup = testing::matchSetup();
    // A finished match is judged on this alone: the next step is still due, or the button to play
    // again is shown.
    if (currentMatch().won || currentMatch().noWinner) {
      if (!due && !shown(setup ? setup->playAgainButton : nullptr))
        fault("the match is over but nothing is due and \"Button play again\" is hidden");
      return;
    }
    // A wait object with something due will carry the match on, so neither a person nor a panel is
    // needed.
    if (waits_ > 0 && due) return;
    if (e.scenePaused()) {
      // A person can always resume.
      if (!shown(e.find("Pause panel"))) fault("the scene stands paused without the pause panel");
      return;
    }
    // An open panel is no dead end while something is due or one of its two buttons can be
    // pressed.
    if (shown(setup ? setup->challengePanel : nullptr)) {
      if (due || shown(e.find("Button canel")) || shown(e.find("Button challenge2"))) return;
      fault("the challenge panel is open with nothing due and neither confirm nor cancel shown");
      return;
    }
    // Mind 0 is a human seat. With input open, such a seat needs at least one legal move.
    // seatInPlay comes first, so seatMind is not asked about a seat outside 1 to 4.
    if (!currentMatch().boardLocked && seatInPlay(turn, layout) && seats::seatMind(matchOptions(), turn) == 0) {
      if (movableCells(turn).empty()) fault("human seat " + std::to_string(turn) + " is to move and has no legal move");
      return;
    }
    // Here nobody can act. A wait object at this point has nothing due, or the earlier test would
    // have returned; without a wait object it is a fault even if something else is due.
    if (waits_ > 0)
      fault("a wait object is alive but nothing is due");
    else
      fault("the match cannot go on: no wait object, input " +
            std::string(currentMatch().boardLocked ? "locked" : "unlocked") + ", seat " + std::to_string(turn) +
            " (mind " + std::to_string(seatInPlay(turn, layout) ? seats::seatMind(matchOptions(), turn) : -1) +
            ") to move, panel hidden, no winner");
  }

 private:
  void fault(std::string s) { r_.faults.push_back(std::move(s)); }
  Report& r_;
  int waits_ = 0;
};

}  // namespace

// A seat outside 1 to 4 gets an empty list. The turn, the input lock and the layout are not looked
// at, so the caller must check those.
std::vector<int> movableCells(int seat) {
  const auto& b = currentMatch().board;
  std::vector<int> out;
  if (seat < 1 || seat > 4) return out;
  // One revealed cup of the seat's own, code seat + 10, restricts it to such cups.
  bool forced = false;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) forced = forced || b[x][y] == seat + 10;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const int c = b[x][y];
      // Without that restriction the seat may select a cup of any seat, revealed or not, but never
      // a locked one. With a 12 on the board seat 2 may select 12s alone, and gets an empty list
      // if none of them has a target.
      const bool selectable = forced ? c == seat + 10 : ((c >= 1 && c <= 4) || (c >= 11 && c <= 14));
      if (selectable && hasTarget(b, seat, x, y)) out.push_back(x * 8 + y);
    }
  return out;
}

Report check(const Options& o) {
  Report r;
  Checker c(r);
  if (o.board) c.board();
  if (engine().sceneName() != "Game") return r;
  if (o.layers) c.layers();
  // The progress pass needs the count from the scene pass, so asking for progress alone also
  // reports scene faults.
  if (o.scene || o.progress) c.scene();
  if (o.progress) c.progress();
  return r;
}

std::string dumpState() {
  std::ostringstream s;
  s << "board (row 7 at the top), then the knowledge of seats 1 to 4:\n";
  // Rows run from y = 7 down to 0, each with the board first and then the same row of every layer,
  // so a cell can be compared across one line of text.
  for (int y = 7; y >= 0; --y) {
    for (int x = 0; x < 8; ++x)
      s << (x ? " " : "") << (currentMatch().board[x][y] < 10 ? " " : "") << currentMatch().board[x][y];
    for (int seat = 1; seat <= kSeats; ++seat) {
      s << "  |";
      for (int x = 0; x < 8; ++x) {
        int v = currentMatch().knowledge[seat][x][y];
        s << (v < 10 ? "  " : " ") << v;
      }
    }
    s << "\n";
  }
  s << "record";
  for (int v : testing::lastMoveNumbers()) s << " " << v;
  s << "; turn " << currentMatch().seatToMove << ", won " << currentMatch().won << ", lost turns";
  for (int v : currentMatch().turnsToSitOut) s << " " << v;
  s << ", board locked " << currentMatch().boardLocked << ", skip countdown " << currentMatch().skipCountdown
    << ", move open " << currentMatch().moveOpen << ", advanced " << currentMatch().advanced << "; layout "
    << matchOptions().layout << ", cups " << matchOptions().cups << ", minds";
  for (int seat = 1; seat <= kSeats; ++seat) s << " " << matchOptions().seatLevel[seat];
  s << "; scene \"" << engine().sceneName() << "\"\n";
  return s.str();
}

// Empty when nothing broke. The state is dumped as it is at the time of this call, so call it
// before the match moves on, or the dump will not fit the faults.
std::string Report::str() const {
  std::string out;
  for (auto& f : faults) out += "  invariant broken: " + f + "\n";
  if (!faults.empty()) out += dumpState();
  return out;
}

// ------------------------------------------------------------------ Stepper

void Stepper::noteRecord() {
  // The copy must stay in a named variable, because r points into it until the end of the
  // function.
  const std::array<int, 7> numbers = testing::lastMoveNumbers();
  const int* r = numbers.data();
  // A verdict that clears only the source is not a move.
  bool moved = false;
  // A changed target, cup or mover (entries 3 to 6) marks a new move.
  for (int i = 3; i <= 6; ++i) moved = moved || r[i] != lastRecord_[i];
  // If the source alone changed, it counts unless it became (0, 0): from (2, 3) to (4, 3) is a
  // move, from (2, 3) to (0, 0) is a cleared source. A move that leaves an identical record is not
  // counted.
  if (!moved && (r[1] != lastRecord_[1] || r[2] != lastRecord_[2]) && !(r[1] == 0 && r[2] == 0)) moved = true;
  if (moved) ++moves_;
  // The remembered record starts as zeros, so a stepper created in mid-match counts the move
  // already recorded there at its first check.
  std::copy(r, r + 7, lastRecord_);
}

// After a broken invariant this keeps returning false without checking again, so the report still
// describes the first failure. Moves are noted before that test and go on being counted.
bool Stepper::checkNow() {
  noteRecord();
  if (!report_.ok()) return false;
  report_ = check(options_);
  return report_.ok();
}

bool Stepper::frame() {
  driver_.frame();
  ++frames_;
  return checkNow();
}

// The clock jumps rather than ticks. With nothing animating, a wait due in 0.4 s and 1 s to go, it
// runs a frame at 0.4 s and, if nothing else comes up, the last one exactly at 1 s. With zero
// seconds no frame runs.
bool Stepper::advance(double seconds) {
  Engine& e = engine();
  auto& clock = driver_.clock;
  const std::int64_t target = clock.now + WaitSeconds::toMicros(seconds);
  while (clock.now < target) {
    std::int64_t next = target;
    if (e.wantsFrame()) next = std::min(next, clock.now + headless::Driver::kFrameMicros);
    // A wait that is already overdue is run at the current instant, so the clock never goes
    // backwards.
    if (auto due = e.nextDue(); due && *due < next) next = std::max(*due, clock.now);
    clock.now = next;
    if (!frame()) return false;
  }
  return true;
}

}  // namespace wc::invariants
