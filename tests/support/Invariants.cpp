/*
 * Compares the match state with the objects shown in the scene and collects the mismatches as
 * lines of text in a Report. check() runs match(), scene() and progress() on one Checker in that
 * order, because progress() needs the count of wait objects that scene() leaves in waits_. Stepper
 * moves a driver's virtual clock to the next instant that matters, runs a frame there and checks
 * again, until a report has a fault. The state is read through currentMatch(), matchOptions() and
 * engine(), so a check describes whatever these return at the time of the call.
 */
#include "support/Invariants.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "core/BoardRules.h"
#include "core/MatchInvariants.h"
#include "core/MatchRecord.h"
#include "core/MatchSetup.h"
#include "core/Seats.h"
#include "core/TurnMachine.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "support/MatchState.h"

namespace wc::invariants {

namespace {

using Board = int[8][8];

// Codes that need a cup object on their cell. scene() applies this both ways: a cup object needs
// such a code below it, and such a code needs a cup object.
bool holdsCup(int code) { return (code >= 1 && code <= 4) || code == 7 || (code >= 11 && code <= 14); }

bool seatInPlay(int seat, MatchLayout layout) {
  MatchOptions o;
  o.layout = layout;
  return seats::inPlay(o, seat);
}

// A seat never moves backwards: seat 1 not up, seat 2 not right, seat 3 not down, seat 4 not left.
bool allowed(int seat, int dx, int dy) {
  switch (seat) {
    case 1: return dy != 1;
    case 2: return dx != 1;
    case 3: return dy != -1;
    case 4: return dx != -1;
    default: return false;
  }
}

// A target is an empty neighbour, or an empty cell two away with something in between. From (2, 2)
// with dx 1 and dy 0, that is (3, 2) if empty, or (4, 2) if (3, 2) is occupied. The middle cell is
// read only once the landing cell is known to be on the board, which puts the middle on it too.
bool hasTarget(const Board& b, int seat, int x, int y) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if ((dx == 0 && dy == 0) || !allowed(seat, dx, dy)) continue;
      int sx = x + dx, sy = y + dy, jx = x + 2 * dx, jy = y + 2 * dy;
      if (rules::onBoard(sx, sy) && b[sx][sy] == 0) return true;
      if (rules::onBoard(jx, jy) && b[sx][sy] != 0 && b[jx][jy] == 0) return true;
    }
  return false;
}

// Null and objects already being removed count as not shown, so callers can pass the result of a
// failed lookup.
bool shown(const GameObject* o) { return o && o->activeInHierarchy() && !o->removing; }

std::string cellName(int x, int y) {
  std::string s(1, '(');
  s += std::to_string(x);
  s += ", ";
  s += std::to_string(y);
  s += ')';
  return s;
}

// Nine significant digits, so that a position missing its cell by very little does not print like
// the cell's own.
std::string posName(Vec3 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.9g, %.9g, %.9g)", p.x, p.y, p.z);
  return buf;
}

class Checker {
 public:
  explicit Checker(Report& r) : r_(r) {}

  // What holds of any match that can arise in play (the rules' own invariants, but for the
  // players' colours, which a test may leave alike), and the codes the rules never write.
  void match() {
    for (std::string& f :
         wc::invariants::faults(currentMatch(), matchOptions(), wc::invariants::kAll & ~wc::invariants::kOptions))
      fault(std::move(f));
    for (int seat = 1; seat <= kSeats; ++seat)
      for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
          // Away from the corners this refuses 8, 9, 10 to 14 and everything above 15, so a board
          // code such as 12 written into a layer is reported.
          const int v = currentMatch().knowledge[seat][x][y];
          if (!rules::isCorner(x, y) && (v == 8 || v == 9 || (v >= 10 && v != 15)))
            fault("the layer of seat " + std::to_string(seat) + " holds " + std::to_string(v) + " at " +
                  cellName(x, y));
        }
  }

  // One pass over the shown objects checks cups against the board and collects the markers and
  // discs; the loops after it go the other way, from board codes to objects. Both directions are
  // needed: the first finds objects with no reason to be there, the second finds missing ones.
  void scene() {
    Engine& e = engine();
    const auto& b = currentMatch().board;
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
        // The position is turned into a cell and back, so a cup that stopped just short of its
        // place is a fault even though its cell is right.
        if (!(p == rules::cellToPosition(c, 5)))
          fault("cup object at " + posName(p) + ", not exactly on cell " + cellName(c.x, c.y));
        if (!holdsCup(b[c.x][c.y]))
          fault("cup object on " + cellName(c.x, c.y) + " where the board holds " + std::to_string(b[c.x][c.y]));
        // Cells are keyed as x * 8 + y, so (3, 5) is 29. Comparing with 2 exactly reports a stack
        // once, even if it holds three cups.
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
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (holdsCup(b[x][y]) && cupsAt.count(x * 8 + y) == 0)
          fault("board holds " + std::to_string(b[x][y]) + " at " + cellName(x, y) + " and no cup object stands there");
    if (waits > 1) fault(std::to_string(waits) + " wait objects");
    if (blues > 1) fault(std::to_string(blues) + " selection markers");
    // As more than one marker is a fault already, this leaves either one clicked cup with one
    // marker, or neither.
    if (clicked != blues)
      fault(std::to_string(clicked) + " cups tagged \"clicked\" with " + std::to_string(blues) + " selection markers");
    if (!greens.empty() && blues == 0) fault(std::to_string(greens.size()) + " target markers without a selection");
    if (blues > 0 && turn::boardLocked(currentMatch())) fault("a selection is shown while input is locked");
    for (GameObject* g : greens) {
      Vec3 p = g->position();
      Cell c = rules::positionToCell(p);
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
        // A misplaced disc is not counted in discAt, so the cup it belongs to is reported below as
        // well.
        continue;
      }
      const int code = b[c.x][c.y];
      if (code != 7 && !(code >= 11 && code <= 14))
        fault("disc on " + cellName(c.x, c.y) + " where the board holds " + std::to_string(code));
      ++discAt[c.x * 8 + c.y];
    }
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        const int code = b[x][y];
        if ((code == 7 || (code >= 11 && code <= 14)) && discAt.count(x * 8 + y) == 0)
          fault("board holds " + std::to_string(code) + " at " + cellName(x, y) + " without its disc");
      }
    waits_ = waits;
  }

  // The match can go on: something is due, a person can act, or the end is shown.
  void progress() {
    Engine& e = engine();
    const bool due = e.nextDue().has_value();
    const MatchLayout layout = matchOptions().layout;
    const int turn = currentMatch().seatToMove;
    MatchSetup* setup = testing::matchSetup();
    if (currentMatch().won || currentMatch().noWinner) {
      // The order of the cases matters from here on: each one that applies decides the result and
      // returns, and what is left at the end has no way to go on. A finished match comes first
      // because it needs no legal move.
      if (!due && !shown(setup ? setup->playAgainButton : nullptr))
        fault("the match is over but nothing is due and \"Button play again\" is hidden");
      return;
    }
    // Something due is enough only together with a wait object; otherwise one of the cases below
    // has to show a way on.
    if (waits_ > 0 && due) return;
    if (e.scenePaused()) {
      // A person can always resume.
      if (!shown(e.find("Pause panel"))) fault("the scene stands paused without the pause panel");
      return;
    }
    if (shown(setup ? setup->challengePanel : nullptr)) {
      if (due || shown(e.find("Button canel")) || shown(e.find("Button challenge2"))) return;
      fault("the challenge panel is open with nothing due and neither confirm nor cancel shown");
      return;
    }
    const bool locked = turn::boardLocked(currentMatch());
    // Mind 0 is a person. Only a person's turn may stand still with input open, and then there
    // must be a cup to move; a computer seat that gets here falls through to the faults.
    if (!locked && seatInPlay(turn, layout) && seats::seatMind(matchOptions(), turn) == 0) {
      if (movableCells(turn).empty()) fault("human seat " + std::to_string(turn) + " is to move and has no legal move");
      return;
    }
    // With a wait object alive, getting this far means that due was false, or the match would have
    // passed above.
    if (waits_ > 0)
      fault("a wait object is alive but nothing is due");
    else
      fault("the match cannot go on: no wait object, input " + std::string(locked ? "locked" : "unlocked") + ", seat " +
            std::to_string(turn) + " (mind " +
            std::to_string(seatInPlay(turn, layout) ? seats::seatMind(matchOptions(), turn) : -1) +
            ") to move, panel hidden, no winner");
  }

 private:
  void fault(std::string s) { r_.faults.push_back(std::move(s)); }
  Report& r_;
  // Written by scene() and read by progress(); without a scene() call first it stays 0 and live
  // wait objects go unnoticed.
  int waits_ = 0;
};

}  // namespace

std::vector<int> movableCells(int seat) {
  const auto& b = currentMatch().board;
  std::vector<int> out;
  if (seat < 1 || seat > 4) return out;
  // One cup with the code seat + 10 on the board restricts the seat to such cups. For seat 2, a
  // single 12 anywhere makes the cells holding 12 the only candidates; without one, any cup coded
  // 1 to 4 or 11 to 14 may be selected, whichever seat asks.
  bool forced = false;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) forced = forced || b[x][y] == seat + 10;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const int c = b[x][y];
      const bool selectable = forced ? c == seat + 10 : ((c >= 1 && c <= 4) || (c >= 11 && c <= 14));
      if (selectable && hasTarget(b, seat, x, y)) out.push_back(x * 8 + y);
    }
  return out;
}

Report check(const Options& o) {
  Report r;
  Checker c(r);
  // In any other scene nothing is checked, and the empty report counts as ok.
  if (engine().sceneName() != "Game") return r;
  // Either flag switches on the whole of match(); board and layers are not checked apart.
  if (o.board || o.layers) c.match();
  // progress() depends on the wait count, so scene() runs for it even when the scene option is
  // off, and its faults are then reported too.
  if (o.scene || o.progress) c.scene();
  if (o.progress) c.progress();
  return r;
}

std::string dumpState() {
  std::ostringstream s;
  s << "board (row 7 at the top), then the knowledge of seats 1 to 4:\n";
  // The first index is x and the second y, so each printed line is one y, taken from the board and
  // then from each seat's layer.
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
  s << ", board locked " << turn::boardLocked(currentMatch()) << ", skip countdown " << currentMatch().skipCountdown
    << ", move open " << currentMatch().moveOpen << ", advanced " << currentMatch().advanced << "; layout "
    << static_cast<int>(matchOptions().layout) << ", cups " << static_cast<int>(matchOptions().cups) << ", minds";
  for (int seat = 1; seat <= kSeats; ++seat) s << " " << matchOptions().seatLevel[seat];
  s << "; scene \"" << engine().sceneName() << "\"\n";
  return s.str();
}

std::string Report::str() const {
  std::string out;
  for (auto& f : faults) out += "  invariant broken: " + f + "\n";
  // The dump shows the state at the time of this call, not when the fault was found, so print a
  // report before the match moves on.
  if (!faults.empty()) out += dumpState();
  return out;
}

// ------------------------------------------------------------------ Stepper

void Stepper::noteRecord() {
  const std::array<int, 7> numbers = testing::lastMoveNumbers();
  const int* r = numbers.data();
  // A verdict that clears only the source is not a move.
  bool moved = false;
  // A change in entries 3 to 6 always counts as a move. A change in entries 1 and 2 alone counts
  // unless both became 0: going from 3, 4 to 0, 0 with the rest unchanged adds nothing.
  for (int i = 3; i <= 6; ++i) moved = moved || r[i] != lastRecord_[i];
  if (!moved && (r[1] != lastRecord_[1] || r[2] != lastRecord_[2]) && !(r[1] == 0 && r[2] == 0)) moved = true;
  if (moved) ++moves_;
  std::copy(r, r + 7, lastRecord_);
}

void Stepper::checkSave() {
  const std::optional<std::string>& bytes = driver_.saves.bytes;
  if (!bytes || *bytes == lastSave_) return;
  // Remembered before the options are looked at, so the same bytes are considered once, even when
  // the reading is skipped.
  lastSave_ = *bytes;
  // Options no players screen makes (two players in one colour) are refused whatever the match.
  if (!invariants::faults(currentMatch(), matchOptions(), invariants::kOptions).empty()) return;
  std::string why;
  if (!matchrecord::read(*bytes, why)) report_.faults.push_back("the game saved a match it cannot read back: " + why);
}

bool Stepper::checkNow() {
  noteRecord();
  // The first report with a fault is kept. Later calls fail without checking, so that follow-on
  // faults cannot replace the cause.
  if (!report_.ok()) return false;
  report_ = check(options_);
  if (options_.saves) checkSave();
  return report_.ok();
}

bool Stepper::frame() {
  driver_.frame();
  ++frames_;
  return checkNow();
}

// Each round jumps to the earliest of the target, the next animation frame and the next due wait.
// With the clock at 0, a target of 1000, a wait due at 400 and nothing animating, frames run at
// 400 and at 1000. A span of zero or less runs no frame and returns true without a check.
bool Stepper::advance(double seconds) {
  Engine& e = engine();
  auto& clock = driver_.clock;
  const std::int64_t target = clock.now + WaitSeconds::toMicros(seconds);
  while (clock.now < target) {
    std::int64_t next = target;
    if (e.wantsFrame()) next = std::min(next, clock.now + headless::Driver::kFrameMicros);
    // An overdue wait is taken at the present instant, so the clock never runs backwards.
    if (auto due = e.nextDue(); due && *due < next) next = std::max(*due, clock.now);
    clock.now = next;
    if (!frame()) return false;
  }
  return true;
}

}  // namespace wc::invariants
