/*
 * Builds what one client is told of a match, leaving out what it may not know. publicState fills
 * the picture from the match, the options and the client's view, with seatsOf deciding which seats
 * count as the client's own. publicEvents translates what happened once and takes no view, so its
 * result suits every client alike; publicState leaves the events, waiting and away lists empty.
 */
#include "online/PublicView.h"

#include <algorithm>

#include "core/MatchRules.h"
#include "core/MatchTexts.h"
#include "core/Seats.h"

namespace wc::online {

// The locked and revealed codes are tested before holdsCup, which would otherwise turn them into a
// plain 'o'. A locked cup in seat 3's goal line gives '3', a code of kRevealed + 2 gives 'b', and
// a locked cup outside the goal lines stays 'o'.
char publicCell(const Grid& board, Cell c) {
  const int code = board[c.x][c.y];
  if (code == cellcode::kCorner) return kCornerChar;
  if (code == cellcode::kLocked) {
    for (int s = 1; s <= kSeats; ++s)
      if (rules::inGoalLine(s, c.x, c.y)) return static_cast<char>('0' + s);
    return kHiddenChar;
  }
  if (isSeat(code - cellcode::kRevealed)) return static_cast<char>('a' + code - cellcode::kRevealed - 1);
  if (cellcode::holdsCup(code)) return kHiddenChar;
  return kEmptyChar;  // empty, or a search's passing mark
}

std::array<std::string, 8> publicBoard(const Grid& board) {
  std::array<std::string, 8> rows;
  // Turns the board round: board[x][y] becomes character x of row y.
  for (int y = 0; y < 8; ++y) {
    rows[y].resize(8);
    for (int x = 0; x < 8; ++x) rows[y][x] = publicCell(board, {x, y});
  }
  return rows;
}

// phaseOf reads these names back on the client, so a name changed here must change there too, or
// the client falls back to Stalled.
const char* phaseName(Phase p) {
  switch (p) {
    case Phase::TurnPass: return "turnPass";
    case Phase::Countdown: return "countdown";
    case Phase::TurnStart: return "turnStart";
    case Phase::SittingOut: return "sittingOut";
    case Phase::ComputerThinking: return "computerThinking";
    case Phase::PersonToMove: return "personToMove";
    case Phase::Choosing: return "choosing";
    case Phase::Verdict: return "verdict";
    case Phase::Over: return "over";
    case Phase::Stalled: return "stalled";
  }
  return "stalled";
}

// Seats come out in ascending order; a player with no seat in play gets an empty list.
std::vector<int> seatsOf(const MatchOptions& o, int player) {
  std::vector<int> out;
  for (int s = 1; s <= kSeats; ++s)
    if (seats::inPlay(o, s) && seats::playerNumber(s, o.layout) == player) out.push_back(s);
  return out;
}

// If seats 1 and 3 are partners and seat 1 moved, a player with only those two gets false, while
// one who also plays seat 2 gets true.
bool mayChallenge(const MatchOptions& o, const Match& m, int player) {
  const int mover = m.lastMove.mover;
  const int partner = seats::teammate(mover, o.layout);
  for (int s : seatsOf(o, player))
    if (s != mover && s != partner) return true;
  return false;
}

std::vector<PublicEvent> publicEvents(const turn::Events& events) {
  using K = turn::Event::Kind;
  std::vector<PublicEvent> out;
  for (const turn::Event& e : events) {
    PublicEvent p;
    switch (e.kind) {
      case K::Sound:
        p.kind = PublicEvent::Kind::Sound;
        p.name = e.text;
        break;
      case K::Vibrate: p.kind = PublicEvent::Kind::Vibrate; break;
      case K::Moved:
        p.kind = PublicEvent::Kind::Moved;
        p.from = e.from;
        p.to = e.to;
        p.path = e.path;
        p.mover = e.mover;
        p.goal = e.goal;
        // A cup that ends in a goal line is locked or revealed: its owner is public then,
        // and only then.
        p.disc = e.goal && isSeat(e.cup) ? e.cup : 0;
        p.discsGone = e.discsGone;
        break;
      case K::TakenBack:
        p.kind = PublicEvent::Kind::TakenBack;
        p.from = e.from;
        p.to = e.to;
        break;
      case K::TraceShown: p.kind = PublicEvent::Kind::TraceShown; break;
      case K::TraceCleared: p.kind = PublicEvent::Kind::TraceCleared; break;
      // Leaves the switch and the loop's pass together, so the default-made event, whose kind
      // would read as Sound, is not pushed.
      default: continue;  // hints go to whom they concern; the store is the server's
    }
    out.push_back(std::move(p));
  }
  return out;
}

namespace {

// Finds the number by matching the match's own status text: the first countdown text gives 4, the
// last gives 1. A status put in its place by the view does not disturb this.
std::optional<int> countdownNumber(const Match& m) {
  if (m.phase != Phase::Countdown) return std::nullopt;
  for (int i = 0; i < 4; ++i)
    if (m.status == texts::kCountdown[i]) return 4 - i;
  return std::nullopt;
}

PublicPanel panelOf(const MatchOptions& o, const Match& m, const ViewOf& view) {
  const ChallengeState& ch = m.challenge;
  PublicPanel p;
  p.mover = ch.mover;
  p.byComputer = ch.byComputer;
  p.picked = ch.picked;
  p.choices = ch.choicesShown;
  // The test against 0 matters: a view with no player and no challenger would otherwise match 0
  // with 0 and own the panel.
  p.yours = !ch.byComputer && view.challenger != 0 && view.challenger == view.player;
  const std::vector<int> mine = seatsOf(o, view.player);
  for (int k = 0; k < 3; ++k) {
    p.optionSeat[k] = ch.optionSeat[k];
    const bool own = std::find(mine.begin(), mine.end(), ch.optionSeat[k]) != mine.end();
    // An option opens only to the client who opened the panel, while the choices are shown, if the
    // match allows it and the option's seat is one of the client's.
    p.openToYou[k] = p.yours && ch.choicesShown && ch.openToPerson[k] && own;
  }
  p.owner = static_cast<PublicPanel::Owner>(ch.owner);
  p.ownerWho = ch.ownerWho;
  p.ownerText = ch.ownerTextShown;
  p.loserText = ch.loserTextShown;
  p.calledOff = ch.calledOff;
  return p;
}

}  // namespace

PublicState publicState(const MatchOptions& o, const Match& m, const ViewOf& view) {
  PublicState s;
  s.started = true;
  s.board = publicBoard(m.board);
  s.toMove = m.seatToMove;
  s.phase = phaseName(m.phase);
  s.status = view.status.value_or(m.status);
  s.hint = view.hint;
  s.countdown = countdownNumber(m);
  // Without a mover or a path there is nothing to draw, so the client gets no last move.
  if (m.lastMove.mover != 0 && !m.lastMove.path.empty())
    s.lastMove = PublicMove{m.lastMove.from, m.lastMove.to, m.lastMove.path, m.lastMove.mover};
  if (m.selection) {
    s.selected = m.selection->cup;
    s.targets = m.selection->targets;
  }
  if (m.challenge.shown) s.panel = panelOf(o, m, view);
  s.over = m.won || m.noWinner;
  // A won match keeps the winner's seat in seatToMove; here it becomes a player number, and with
  // no winner the field stays unset.
  if (m.won) s.winner = seats::playerNumber(m.seatToMove, o.layout);
  // The match's offer alone is not enough: a view without a player, or a player whose seats are
  // all on the mover's side, is not shown the button.
  s.challenge = m.challengeOffered && view.player != 0 && mayChallenge(o, m, view.player);
  s.endButtons = m.endButtonsShown;
  s.player = view.player;
  s.seats = seatsOf(o, view.player);
  return s;
}

}  // namespace wc::online
