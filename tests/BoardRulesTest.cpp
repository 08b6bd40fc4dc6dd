// The board's geometry rules at the values where float rounding decides the cell.
#include <gtest/gtest.h>

#include "core/BoardRules.h"
#include "core/Match.h"
#include "core/MatchRules.h"

namespace wc {
namespace {

TEST(BoardRules, PositionToCellAtTheEdgeValues) {
  struct Case {
    float x, y;
    int column, row;
  } cases[] = {
      {0.67499995f, 0, 5, 4},        // a hair below column 5's centre stays in column 5
      {2.0249999f, 0, 7, 4},         // the same for column 7
      {0.675f * 5 - 2.7f, 0, 5, 4},  // how such a value arises in float arithmetic
      {0, -2.7f, 4, 0},
      {0, 2.025f, 4, 7},
      {-2.7f, -2.7f, 0, 0},
      {2.025f, 2.025f, 7, 7},
  };
  for (const Case& c : cases) {
    Cell cell = rules::positionToCell({c.x, c.y, 5});
    EXPECT_EQ(cell.x, c.column) << "x = " << c.x;
    EXPECT_EQ(cell.y, c.row) << "y = " << c.y;
  }
}

TEST(BoardRules, CellToPositionGivesTheNearestFloatsAndMapsBack) {
  const double centres[8] = {-2.7, -2.025, -1.35, -0.675, 0, 0.675, 1.35, 2.025};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(rules::cellCoord(k), static_cast<float>(centres[k])) << "k = " << k;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      Vec3 p = rules::cellToPosition({x, y}, 5);
      EXPECT_EQ(p.z, 5.0f);
      EXPECT_EQ(rules::positionToCell(p), (Cell{x, y})) << x << ", " << y;
    }
}

TEST(BoardRules, GoalLinesAndTheTeamWin) {
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(rules::inGoalLine(1, i, 0));
    EXPECT_TRUE(rules::inGoalLine(2, 0, i));
    EXPECT_TRUE(rules::inGoalLine(3, i, 7));
    EXPECT_TRUE(rules::inGoalLine(4, 7, i));
  }
  EXPECT_FALSE(rules::inGoalLine(1, 3, 7));
  EXPECT_FALSE(rules::inGoalLine(3, 3, 0));
  EXPECT_FALSE(rules::inGoalLine(0, 0, 0));

  // Three cups: seat 1's goal is row 0, seat 2's column 0, seat 4's column 7.
  int board[8][8] = {};
  // Seat 1's win test with these cups (1 three, 2 six, 0 neither) and layout.
  auto won = [&board](int cups, int layout) {
    MatchOptions o;
    o.cups = static_cast<CupCount>(cups);
    o.layout = static_cast<MatchLayout>(layout);
    return rules::hasWon(board, 1, o);
  };
  for (int x = 2; x <= 4; ++x) board[x][0] = 7;
  EXPECT_TRUE(won(1, 1));
  EXPECT_TRUE(won(1, 3));
  EXPECT_FALSE(won(1, 2)) << "the teammate's line is still empty";
  EXPECT_FALSE(won(2, 1)) << "six cups need six locked";
  EXPECT_FALSE(won(0, 1)) << "no cup count: never full";
  for (int y = 3; y <= 5; ++y) board[7][y] = 7;
  EXPECT_FALSE(won(1, 2)) << "seat 4 is on the other side";
  for (int y = 2; y <= 4; ++y) board[0][y] = 7;
  EXPECT_TRUE(won(1, 2));
}

}  // namespace
}  // namespace wc
