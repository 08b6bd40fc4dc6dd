#include "scenes/RulesPositions.h"

#include "core/MatchRules.h"
#include "menus/PlayersScreen.h"

namespace wc::pages {

namespace {

void play(Match& m, const MatchOptions& o, int seat, Cell from, Cell to) {
  rules::MoveRequest move;
  move.seat = seat;
  move.from = from;
  move.to = to;
  rules::carryOutMove(m, o, move);
  m.seatToMove = seat;
  rules::advanceTurn(m, o);
}

}  // namespace

MatchOptions firstOptions(MatchLayout layout, CupCount cups) {
  MatchOptions o;
  o.layout = layout;
  o.cups = cups;
  for (int p = 1; p <= kSeats; ++p)
    if (int index = PlayersScreen::firstColourIndex(layout, p); index >= 0) {
      o.colourIndex[p] = index;
      o.colour[p] = PlayersScreen::tableColor(p, index);
    }
  return o;
}

Match startPosition(const MatchOptions& o) {
  Match m;
  rules::setOutBoard(m, o);
  m.seatToMove = 3;
  return m;
}

MovePosition movePosition(const MatchOptions& o) {
  MovePosition p{startPosition(o)};
  Match& m = p.match;
  play(m, o, 3, {3, 0}, {3, 1});
  play(m, o, 1, {3, 7}, {3, 6});
  play(m, o, 3, {3, 1}, {3, 2});
  play(m, o, 1, {3, 6}, {3, 5});
  play(m, o, 3, {2, 0}, {3, 1});
  play(m, o, 1, {3, 5}, {3, 4});
  play(m, o, 3, {4, 0}, {5, 1});
  play(m, o, 1, {5, 7}, {6, 6});
  return p;
}

Match goalPosition(const MatchOptions& o) {
  Match m = startPosition(o);
  // Mid-match: the cups that matter moved up the board; then seat 3 brings its own cup home
  // and, next turn, player 1's cup into its goal line, where it shows player 1's colour.
  auto moveTo = [&](Cell from, Cell to) {
    m.board[to.x][to.y] = m.board[from.x][from.y];
    m.board[from.x][from.y] = cellcode::kEmpty;
  };
  moveTo({2, 0}, {2, 6});
  moveTo({3, 0}, {3, 4});
  moveTo({5, 7}, {5, 6});
  moveTo({4, 7}, {4, 3});
  play(m, o, 3, {2, 6}, {2, 7});
  play(m, o, 1, {3, 7}, {3, 6});
  play(m, o, 3, {5, 6}, {6, 7});
  return m;
}

}  // namespace wc::pages
