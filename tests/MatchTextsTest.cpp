// What the match says to a screen reader: cells named as the player at the bottom reads them,
// a move with every landing, and what anyone at the table can see on a cell.
#include <gtest/gtest.h>

#include "core/MatchRules.h"
#include "core/MatchTexts.h"

namespace wc {
namespace {

MatchOptions twoPlayers() {
  MatchOptions o;
  o.layout = MatchLayout::TwoPlayers;
  o.cups = CupCount::Three;
  return o;
}

TEST(MatchTexts, MovesNameTheirCellsAndEveryLanding) {
  const MatchOptions o = twoPlayers();
  EXPECT_EQ(texts::cellName({0, 0}), "a1");
  EXPECT_EQ(texts::cellName({7, 7}), "h8");
  EXPECT_EQ(texts::cellName({2, 1}), "c2");
  EXPECT_EQ(texts::movedText(o, 3, {{2, 1}, {2, 2}}), "Player 2 moved a cup from c2 to c3");
  EXPECT_EQ(texts::movedText(o, 1, {{3, 3}, {5, 5}, {5, 7}}), "Player 1 moved a cup from d4 via f6 to f8");
  EXPECT_EQ(texts::movedText(o, 3, {{0, 1}, {2, 3}, {4, 5}, {6, 5}}), "Player 2 moved a cup from a2 via c4, e6 to g6");
  EXPECT_EQ(texts::movedText(o, 3, {{0, 1}}), "");  // no way, nothing to say
}

TEST(MatchTexts, AFocusedCellSaysOnlyWhatEveryoneCanSee) {
  const MatchOptions o = twoPlayers();
  Match m;
  rules::setOutBoard(m, o);
  m.board[5][7] = cellcode::kLocked;        // in seat 3's goal line
  m.board[4][0] = cellcode::kRevealed + 3;  // seat 3's cup shown in seat 1's goal line
  m.selection = Selection{{2, 0}, {{2, 1}, {1, 1}}, {}};
  const struct {
    Cell cell;
    const char* said;
  } cases[] = {
      {{0, 0}, "a1: out of play"},
      {{3, 0}, "d1: a cup"},
      {{3, 7}, "d8: a cup"},
      {{3, 4}, "d5: empty"},
      {{5, 7}, "f8: Player 2's cup, locked"},
      {{4, 0}, "e1: Player 2's cup, revealed"},
      {{2, 0}, "c1: the selected cup"},
      {{1, 1}, "b2: move here"},
  };
  for (const auto& c : cases) EXPECT_EQ(texts::cellText(m, o, c.cell), c.said) << c.said;
  EXPECT_EQ(texts::selectedText(*m.selection), "c1 selected: it can move to b2, c2");
}

}  // namespace
}  // namespace wc
