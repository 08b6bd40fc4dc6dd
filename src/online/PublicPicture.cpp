/*
 * Turns a room's public state back into a Match that can be drawn, and works out whether the
 * events alone explain the change since the last picture. The replay of the state's events runs on
 * a copy of the old board; the Match then takes the state's board, and the two are compared cell
 * by cell. Because each state is measured against the picture before it, states must go into the
 * same Match in the order they came.
 */
#include "online/PublicPicture.h"

#include "core/PlayerColours.h"
#include "core/Seats.h"

namespace wc::online {

// Any cup count but 6 becomes three. The layout number is cast as it is, so the caller must pass a
// valid one.
MatchOptions optionsFrom(const RoomOptions& r) {
  MatchOptions o;
  o.cups = r.cups == 6 ? CupCount::Six : CupCount::Three;
  o.layout = static_cast<MatchLayout>(r.layout);
  for (int p = 1; p <= kSeats; ++p) {
    o.colourIndex[p] = r.colours[p];
    o.colour[p] = playercolours::tableColor(p, r.colours[p]);
    // A level above kExpert is lowered to it, while 0, a person, passes through.
    o.mind[p] = r.minds[p] > kExpert ? kExpert : r.minds[p];
  }
  // seatMind is given the options as filled so far, so this runs after the layout and the minds
  // are in.
  for (int s = 1; s <= kSeats; ++s) o.seatLevel[s] = seats::seatMind(o, s);
  return o;
}

namespace {

// Reverses publicCell as far as the characters allow: 'c' gives kRevealed + 3, but '1' to '4' all
// give the same kLocked, without the seat. An unknown character counts as empty.
int codeOf(char c) {
  if (c == kCornerChar) return cellcode::kCorner;
  if (c == kHiddenChar) return 1;
  if (c >= '1' && c <= '4') return cellcode::kLocked;
  if (c >= 'a' && c <= 'd') return cellcode::kRevealed + (c - 'a' + 1);
  return cellcode::kEmpty;
}

// Reverses phaseName; a name not in the table, "stalled" among them, gives Stalled.
Phase phaseOf(const std::string& name) {
  static constexpr std::pair<const char*, Phase> kNames[] = {{"turnPass", Phase::TurnPass},
                                                             {"countdown", Phase::Countdown},
                                                             {"turnStart", Phase::TurnStart},
                                                             {"sittingOut", Phase::SittingOut},
                                                             {"computerThinking", Phase::ComputerThinking},
                                                             {"personToMove", Phase::PersonToMove},
                                                             {"choosing", Phase::Choosing},
                                                             {"verdict", Phase::Verdict},
                                                             {"over", Phase::Over}};
  for (const auto& [n, p] : kNames)
    if (name == n) return p;
  return Phase::Stalled;
}

bool holds(const Grid& g, Cell c) { return cellcode::holdsCup(g[c.x][c.y]); }

}  // namespace

Pictured picture(const PublicState& s, Match& m, bool first) {
  Pictured out;
  // Where the pieces stand once the events are shown: the old board with the events' moves.
  Grid expected;
  // Copied before the loop below overwrites m.board with the new state.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) expected[x][y] = m.board[x][y];
  for (const PublicEvent& e : s.events) {
    turn::Event ev{turn::Event::Kind::Sound};
    switch (e.kind) {
      case PublicEvent::Kind::Sound: ev.text = e.name; break;
      case PublicEvent::Kind::Vibrate: ev.kind = turn::Event::Kind::Vibrate; break;
      case PublicEvent::Kind::Moved:
        ev.kind = turn::Event::Kind::Moved;
        ev.from = e.from;
        ev.to = e.to;
        ev.path = e.path;
        ev.cup = e.disc;  // only a goal move's disc needs the colour
        ev.mover = e.mover;
        ev.goal = e.goal;
        ev.discsGone = e.discsGone;
        // A move that starts from an empty cell or ends on a cup does not fit the old picture, so
        // something was missed in between. The event is still applied and passed on.
        if (!holds(expected, e.from) || holds(expected, e.to)) out.setOut = true;
        expected[e.to.x][e.to.y] = e.goal ? cellcode::kLocked : 1;
        expected[e.from.x][e.from.y] = cellcode::kEmpty;
        break;
      case PublicEvent::Kind::TakenBack:
        ev.kind = turn::Event::Kind::TakenBack;
        ev.from = e.from;
        ev.to = e.to;
        // The same test with the ends swapped: the cup must stand at `to` and go back to an empty
        // `from`.
        if (!holds(expected, e.to) || holds(expected, e.from)) out.setOut = true;
        expected[e.from.x][e.from.y] = 1;
        expected[e.to.x][e.to.y] = cellcode::kEmpty;
        break;
      case PublicEvent::Kind::TraceShown: ev.kind = turn::Event::Kind::TraceShown; break;
      case PublicEvent::Kind::TraceCleared: ev.kind = turn::Event::Kind::TraceCleared; break;
    }
    out.events.push_back(std::move(ev));
  }
  // Added last, so the hint follows the state's own events.
  if (s.hint) {
    turn::Event h{turn::Event::Kind::Hint};
    h.text = *s.hint;
    out.events.push_back(std::move(h));
  }

  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // The state's rows are indexed [y][x], the Match's board [x][y].
      const int code = codeOf(s.board[y][x]);
      m.board[x][y] = code;
      const bool locked = code == cellcode::kLocked || code > cellcode::kRevealed;
      // A goal move leaves kLocked in `expected` even if the state then shows the cup revealed;
      // both count as a disc, so 'b' there asks for no new layout.
      const bool wasLocked = expected[x][y] == cellcode::kLocked || expected[x][y] > cellcode::kRevealed;
      // A disc there and none expected, or none where one stood: lay out again.
      if (cellcode::holdsCup(code) != cellcode::holdsCup(expected[x][y]) || (locked && !wasLocked)) out.setOut = true;
    }
  if (first) out.setOut = true;

  m.seatToMove = s.toMove;
  m.phase = s.started ? phaseOf(s.phase) : Phase::Stalled;
  m.status = s.status;
  m.challengeOffered = s.challenge;
  m.endShown = s.over;
  m.endButtonsShown = s.endButtons;
  // Exactly one of won and noWinner is true once the match is over, and neither before.
  m.won = s.over && s.winner.has_value();
  m.noWinner = s.over && !s.winner;
  if (s.lastMove) {
    m.lastMove = LastMove{s.lastMove->from, s.lastMove->to, 0, s.lastMove->mover, s.lastMove->path};
  } else {
    m.lastMove = LastMove{};
  }
  if (s.selected) {
    Selection sel{*s.selected, s.targets, {}};
    // The state carries targets but no paths to them, so each target gets an empty path and the
    // two lists stay equal in length.
    sel.paths.resize(sel.targets.size());
    m.selection = std::move(sel);
  } else {
    m.selection.reset();
  }
  ChallengeState& ch = m.challenge;
  if (s.panel) {
    const PublicPanel& p = *s.panel;
    ch.shown = true;
    ch.mover = p.mover;
    ch.byComputer = p.byComputer;
    for (int k = 0; k < 3; ++k) {
      ch.optionSeat[k] = p.optionSeat[k];
      ch.openToPerson[k] = p.openToYou[k];
    }
    ch.picked = p.picked;
    // Only the challenger gets the options, confirm and cancel.
    ch.choicesShown = p.choices && p.yours;
    // The cast needs both Owner enums to keep their values in step, as does the opposite cast in
    // panelOf.
    ch.owner = static_cast<ChallengeState::Owner>(p.owner);
    ch.ownerWho = p.ownerWho;
    ch.ownerTextShown = p.ownerText;
    ch.loserTextShown = p.loserText;
    ch.calledOff = p.calledOff;
  } else {
    // The other fields keep their old values until a panel is shown again, when the branch above
    // sets them anew.
    ch.shown = false;
    ch.choicesShown = false;
  }
  m.restored = false;
  return out;
}

}  // namespace wc::online
