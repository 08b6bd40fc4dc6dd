/*
 * Puts a match on screen as engine objects: decorations, cups, coloured discs, the selection
 * markers and the turn indicator. start() lays out either a fresh match or a restored one, and
 * setOutPieces() rebuilds the pieces from the board codes. Later moves shift the existing objects
 * one at a time without reading or changing the board. The lists of cups and discs are shared by
 * all of this, and a piece is found by where it stands, not by a stored cell.
 */
#include "core/MatchSetup.h"

#include <algorithm>

#include "core/MatchRules.h"
#include "core/Seats.h"

namespace wc {

namespace {

// The seat a locked or revealed cup belongs to: for a locked one, the seat whose goal line
// holds it.
int discOwner(int code, Cell c) {
  if (code != cellcode::kLocked) return code - cellcode::kRevealed;
  for (int s = 1; s <= kSeats; ++s)
    if (rules::inGoalLine(s, c.x, c.y)) return s;
  return 0;
}

// Compares exactly, without tolerance, which works because pieces are placed through the same
// cellToPosition. Depth is left out, so a cup at 5 and a disc at 0 both match their cell.
bool standsOn(const GameObject* o, Cell c) {
  const Vec3 at = rules::cellToPosition(c, 0);
  return o->position().x == at.x && o->position().y == at.y;
}

}  // namespace

void MatchSetup::start() {
  Engine& e = engine();
  e.ads().showBanner();
  e.system().setSleepTimeout(-1);
  for (GameObject* o : {challengeButton, playAgainButton, exitButton, challengePanel})
    if (o) o->setActive(false);

  // A restored match brings its own board and knowledge, which setting out would overwrite.
  if (!match_.restored) rules::setOutBoard(match_, options_);

  // Behind the trace (5.5), which crosses them on top.
  decorations_.push_back(e.instantiate(centreTemplate, {0, 0, kDecorationDepth}));
  for (Vec2 p : kTickAt) decorations_.push_back(e.instantiate(tickTemplate, {p.x, p.y, kDecorationDepth}));
  for (Vec2 p : kRingAt) decorations_.push_back(e.instantiate(ringTemplate, {p.x, p.y, kDecorationDepth}));
  std::erase(decorations_, nullptr);

  // A restored board may hold locked or revealed cups, which need discs; a fresh one has only
  // plain cups on starting cells.
  if (match_.restored) {
    setOutPieces();
    return;
  }
  for (int seat : rules::seatsSetOut(options_.layout))
    for (Cell c : rules::startingCells(seat, options_.cups)) addCup(c);
}

GameObject* MatchSetup::addCup(Cell c) {
  GameObject* cup = engine().instantiate(cupTemplate, rules::cellToPosition(c, 5));
  if (cup) cups_.push_back(cup);
  return cup;
}

GameObject* MatchSetup::addDisc(Cell c, const Color& colour) {
  GameObject* disc = engine().instantiate(discTemplate, rules::cellToPosition(c, 0));
  if (!disc) return nullptr;
  if (auto* r = disc->get<SpriteRenderer>()) r->setColor(colour);
  discs_.push_back(disc);
  return disc;
}

GameObject* MatchSetup::cupAt(Cell c) const {
  for (GameObject* cup : cups_)
    if (standsOn(cup, c)) return cup;
  return nullptr;
}

void MatchSetup::removeDiscsAt(Cell c) {
  std::erase_if(discs_, [c](GameObject* disc) {
    if (!standsOn(disc, c)) return false;
    engine().destroy(disc);
    return true;
  });
}

// Takes the pointer by reference so that the caller's field becomes null, which later tests read
// as nothing shown.
void MatchSetup::forget(GameObject*& o) {
  engine().destroy(o);
  o = nullptr;
}

void MatchSetup::setOutPieces() {
  Engine& e = engine();
  // Must come before the cups are destroyed, as clearing the selection still sets a tag on the
  // selected cup.
  showSelection(std::nullopt);
  for (GameObject* o : cups_) e.destroy(o);
  for (GameObject* o : discs_) e.destroy(o);
  cups_.clear();
  discs_.clear();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const int code = match_.board[x][y];
      const bool shown = code == cellcode::kLocked || isSeat(code - cellcode::kRevealed);
      if (!cellcode::holdsCup(code)) continue;
      if (cupTemplate) addCup({x, y});
      if (!shown || !discTemplate) continue;
      auto colour = seats::seatColor(options_, discOwner(code, {x, y}));
      addDisc({x, y}, colour ? Color::from32(*colour) : Color::white());
    }
}

MatchSetup::Moved MatchSetup::moveCup(Cell from, Cell to, int cup, bool goal, bool discsGone) {
  Moved out;
  if (discsGone) removeDiscsAt(from);
  // The cup must still stand on `from` here. If none does, out.cup stays null, but a goal move
  // still gets its disc.
  out.cup = cupAt(from);
  if (out.cup) {
    const Vec3 at = rules::cellToPosition(to, 5);
    out.cup->setPosition(at);
  }
  // A disc shows every player whose cup it was; a cup code that is no seat's keeps the last colour.
  if (auto colour = seats::seatColor(options_, cup)) discColour_ = Color::from32(*colour);
  if (goal) out.disc = addDisc(to, discColour_);
  return out;
}

// Takes the move's own cells in moveCup's order, so the cup is looked up on `to` and returned to
// `from`.
GameObject* MatchSetup::takeCupBack(Cell from, Cell to) {
  GameObject* cup = cupAt(to);
  if (cup) cup->setPosition(rules::cellToPosition(from, 5));
  return cup;
}

void MatchSetup::showSelection(const std::optional<Selection>& selection) {
  const bool same =
      shownSelection_.has_value() == selection.has_value() &&
      (!selection || (shownSelection_->cup == selection->cup && shownSelection_->targets == selection->targets));
  if (same) return;
  if (selectedCup_) selectedCup_->setTag("unclicked");
  selectedCup_ = nullptr;
  if (marker_) forget(marker_);
  for (GameObject* t : targets_) engine().destroy(t);
  targets_.clear();
  // Stored before the early return, so that a cleared selection is remembered too and clearing
  // again does nothing.
  shownSelection_ = selection;
  if (!selection) return;
  Engine& e = engine();
  if ((selectedCup_ = cupAt(selection->cup))) selectedCup_->setTag("clicked");
  marker_ = e.instantiate(markerTemplate, rules::cellToPosition(selection->cup, 0));
  for (Cell t : selection->targets)
    if (GameObject* marker = e.instantiate(targetTemplate, rules::cellToPosition(t, 0))) targets_.push_back(marker);
}

void MatchSetup::showTurnRunning(bool running) {
  // The object itself records the state, so repeated calls with the same value neither stack
  // indicators nor destroy one twice.
  if (running && !wait_)
    wait_ = engine().instantiate(waitTemplate, {0, 175, 0});
  else if (!running && wait_)
    forget(wait_);
}

}  // namespace wc
