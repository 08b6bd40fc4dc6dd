// The way a move travels: the reach search notes how it reached each cell, so the path of
// a chain passes every landing, for a person on the board and a computer in its layer.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/TargetSearch.h"
#include "core/MoveShow.h"
#include "core/Reach.h"

namespace wc::testing {
namespace {

using Path = std::vector<Cell>;

struct Board {
  Grid g = {};
};
Board boardWith(std::initializer_list<std::pair<Cell, int>> cups) {
  Board b;
  b.g[0][0] = b.g[0][7] = b.g[7][0] = b.g[7][7] = cellcode::kCorner;
  for (auto [c, v] : cups) b.g[c.x][c.y] = v;
  return b;
}

struct Case {
  const char* what;
  Board grid;
  int seat;
  Cell from, to;
  Path path;
};

TEST(MovePath, PersonPathsPassEveryLandingOfTheChain) {
  const Case cases[] = {
      {"a step", boardWith({{{3, 0}, 3}}), 3, {3, 0}, {3, 1}, {{3, 0}, {3, 1}}},
      {"one jump", boardWith({{{3, 0}, 3}, {{3, 1}, 1}}), 3, {3, 0}, {3, 2}, {{3, 0}, {3, 2}}},
      {"two jumps, turning",
       boardWith({{{3, 0}, 3}, {{2, 1}, 1}, {{2, 3}, 1}}),
       3,
       {3, 0},
       {3, 4},
       {{3, 0}, {1, 2}, {3, 4}}},
      {"three jumps, seat 1 downwards",
       boardWith({{{4, 7}, 1}, {{4, 6}, 3}, {{4, 4}, 3}, {{5, 3}, 3}}),
       1,
       {4, 7},
       {6, 3},
       {{4, 7}, {4, 5}, {4, 3}, {6, 3}}},
      {"seat 2 leftwards, then along its column",
       boardWith({{{7, 3}, 2}, {{6, 3}, 1}, {{5, 4}, 3}}),
       2,
       {7, 3},
       {5, 5},
       {{7, 3}, {5, 3}, {5, 5}}},
  };
  for (const Case& c : cases) {
    Board board = c.grid;
    rules::ReachTree tree;
    const std::vector<Cell> targets = rules::personTargets(board.g, c.from, c.seat, &tree);
    EXPECT_NE(std::find_if(targets.begin(), targets.end(), [&](Cell t) { return t.x == c.to.x && t.y == c.to.y; }),
              targets.end())
        << c.what;
    EXPECT_EQ(tree.pathTo(c.to), c.path) << c.what;
  }
}

TEST(MovePath, ComputerPathFollowsItsOwnLayerAndACellNotFoundIsTheStraightWay) {
  // The computer pictures cups on (2, 1) and (2, 3): the same chain as on a board.
  Board layer = boardWith({{{3, 0}, knowledge::kOwn}, {{2, 1}, knowledge::kOther}, {{2, 3}, knowledge::kUnsure}});
  rules::ReachTree tree;
  ai::markReachable(layer.g, 3, 3, 0, &tree);
  EXPECT_EQ(layer.g[3][4], ai::kReachable);
  EXPECT_EQ(tree.pathTo({3, 4}), (Path{{3, 0}, {1, 2}, {3, 4}}));
  EXPECT_EQ(tree.pathTo({6, 6}), (Path{{3, 0}, {6, 6}}));
}

TEST(MovePath, StepsGlideAndJumpsHop) {
  EXPECT_EQ(MoveShow::styleOf({{3, 0}, {4, 1}}), PathStyle::Glide);
  EXPECT_EQ(MoveShow::styleOf({{3, 0}, {1, 2}, {3, 4}}), PathStyle::Hop);
}

}  // namespace
}  // namespace wc::testing
