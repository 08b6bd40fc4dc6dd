// Selecting a cup: who may select what, where its markers go, and cancelling.
#include "HumanMatch.h"

namespace wc::testing {
namespace {

struct TargetCase {
  const char* name;
  std::map<Cell, int> cups;
  int seat;
  Cell touched;
  std::vector<Cell> expected;  // in the order the markers are made
};

class TargetSets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetSets, MarkersStandOnExactlyTheReachableCells) {
  const TargetCase& tc = GetParam();
  HumanMatch m({3, 1});
  m.place(tc.cups, tc.seat);
  int before[8][8];
  std::copy(&currentMatch().board[0][0], &currentMatch().board[0][0] + 64, &before[0][0]);

  m.touch(tc.touched);

  EXPECT_EQ(HumanMatch::cellsTagged("green"), tc.expected);
  ASSERT_NE(engine().find("blue(Clone)"), nullptr);
  EXPECT_EQ(engine().find("blue(Clone)")->position(), rules::cellToPosition(tc.touched, 0));
  EXPECT_EQ(HumanMatch::cellsTagged("clicked"), std::vector<Cell>{tc.touched});
  for (GameObject* g : engine().findWithTag("green")) {
    Cell c = rules::positionToCell(g->position());
    EXPECT_EQ(g->position(), rules::cellToPosition(c, 0));
  }
  // The search leaves the board exactly as it found it.
  EXPECT_TRUE(std::equal(&before[0][0], &before[0][0] + 64, &currentMatch().board[0][0]));
}

INSTANTIATE_TEST_SUITE_P(
    Positions, TargetSets,
    ::testing::Values(TargetCase{"StartRowSeat1",
                                 {{{3, 7}, 1}, {{4, 7}, 1}, {{5, 7}, 1}, {{2, 0}, 3}, {{3, 0}, 3}, {{4, 0}, 3}},
                                 1,
                                 {4, 7},
                                 {{5, 6}, {3, 6}, {4, 6}, {6, 7}, {2, 7}}},
                      // Steps to (2,6) and (0,6); then jumps along the top row, over (1,6) and on down,
                      // the last one over a locked cup.
                      TargetCase{"SevenMarkerChain",
                                 {{{1, 7}, 1}, {{2, 7}, 3}, {{4, 7}, 1}, {{1, 6}, 3}, {{2, 4}, 3}, {{4, 3}, 7}},
                                 1,
                                 {1, 7},
                                 {{2, 6}, {0, 6}, {1, 5}, {3, 7}, {3, 3}, {5, 3}, {5, 7}}},
                      // Every neighbour taken: seat 3 jumps in its five directions only.
                      TargetCase{"BoxedInSeat3",
                                 {{{3, 3}, 3},
                                  {{4, 4}, 1},
                                  {{2, 4}, 1},
                                  {{3, 4}, 1},
                                  {{4, 3}, 1},
                                  {{2, 3}, 1},
                                  {{4, 2}, 1},
                                  {{2, 2}, 1},
                                  {{3, 2}, 1}},
                                 3,
                                 {3, 3},
                                 {{5, 5}, {1, 5}, {3, 5}, {5, 3}, {1, 3}}},
                      TargetCase{"BoxedInSeat2",
                                 {{{3, 3}, 2},
                                  {{4, 4}, 1},
                                  {{2, 4}, 1},
                                  {{3, 4}, 1},
                                  {{4, 3}, 1},
                                  {{2, 3}, 1},
                                  {{4, 2}, 1},
                                  {{2, 2}, 1},
                                  {{3, 2}, 1}},
                                 2,
                                 {3, 3},
                                 {{1, 1}, {1, 5}, {3, 1}, {3, 5}, {1, 3}}},
                      // Next to a corner: no step onto it, no jump over it.
                      TargetCase{
                          "BesideCornerSeat4", {{{0, 6}, 4}, {{1, 6}, 2}}, 4, {0, 6}, {{1, 5}, {1, 7}, {0, 5}, {2, 6}}},
                      // Another seat's revealed cup is an ordinary cup for a seat with none of its own.
                      TargetCase{"OthersRevealedCup", {{{0, 3}, 11}, {{5, 5}, 2}}, 2, {0, 3}, {{0, 2}, {0, 4}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Selection, ForcedCupIsTheOnlyOneTheSeatMaySelect) {
  HumanMatch m({3, 1});
  m.place({{{0, 3}, 11}, {{5, 5}, 1}, {{2, 2}, 3}}, 1);
  m.touch({5, 5});
  EXPECT_EQ(engine().find("blue(Clone)"), nullptr);
  m.touch({2, 2});
  EXPECT_EQ(engine().find("blue(Clone)"), nullptr);
  m.touch({0, 3});
  EXPECT_NE(engine().find("blue(Clone)"), nullptr);
  EXPECT_EQ(HumanMatch::markers(), (std::set<Cell>{{1, 2}, {0, 2}, {1, 3}}));
}

TEST(Selection, RefusedTouchesChangeNothing) {
  struct Case {
    const char* why;
    bool paused;
    Cell touched;
  };
  for (Case c : {Case{"locked cup", false, {3, 0}}, Case{"board locked", true, {5, 5}}}) {
    SCOPED_TRACE(c.why);
    HumanMatch m;
    m.place({{{3, 0}, 7}, {{5, 5}, 1}}, 1);
    if (c.paused) lockBoard();
    m.touch(c.touched);
    EXPECT_EQ(engine().find("blue(Clone)"), nullptr);
    EXPECT_TRUE(HumanMatch::markers().empty());
    EXPECT_TRUE(HumanMatch::cellsTagged("clicked").empty());
  }
}

// A target marker whose selection is gone (however it got there) is a dead touch, not a move
// of whatever cup comes first.
TEST(Selection, AMarkerWithoutASelectedCupMovesNothing) {
  HumanMatch m;
  m.place({{{3, 5}, 1}, {{5, 5}, 1}}, 1);
  engine().instantiate(matchSetup()->targetTemplate, rules::cellToPosition({4, 4}, 0));
  m.d.frame();
  int before[8][8];
  std::copy(&currentMatch().board[0][0], &currentMatch().board[0][0] + 64, &before[0][0]);
  m.touch({4, 4});
  EXPECT_TRUE(std::equal(&before[0][0], &before[0][0] + 64, &currentMatch().board[0][0]));
  EXPECT_EQ(HumanMatch::cellsTagged("unclicked"), (std::vector<Cell>{{3, 5}, {5, 5}}));
  EXPECT_FALSE(HumanMatch::waiting());
}

TEST(Selection, OneSelectionAtATimeAndTheMarkerCancelsIt) {
  HumanMatch m;
  m.place({{{3, 5}, 1}, {{5, 5}, 1}}, 1);
  m.touch({3, 5});
  auto first = HumanMatch::markers();
  m.touch({5, 5});  // another cup: ignored while a selection stands
  EXPECT_EQ(HumanMatch::markers(), first);
  EXPECT_EQ(HumanMatch::cellsTagged("clicked"), (std::vector<Cell>{{3, 5}}));

  m.touch({3, 5});  // the selection marker lies above the cup
  EXPECT_EQ(engine().find("blue(Clone)"), nullptr);
  EXPECT_TRUE(HumanMatch::markers().empty());
  EXPECT_TRUE(HumanMatch::cellsTagged("clicked").empty());
  EXPECT_EQ(HumanMatch::cellsTagged("unclicked").size(), 2u);

  m.touch({5, 5});
  EXPECT_EQ(HumanMatch::cellsTagged("clicked"), (std::vector<Cell>{{5, 5}}));
}

TEST(Selection, CancelIsIgnoredWhileLocked) {
  HumanMatch m;
  m.place({{{3, 5}, 1}}, 1);
  m.touch({3, 5});
  lockBoard();
  m.touch({3, 5});
  EXPECT_NE(engine().find("blue(Clone)"), nullptr);
  // The match lets the selection go (as the challenge panel does when it opens), lock or
  // not: the markers go with it.
  currentMatch().selection.reset();
  refreshMatch();
  m.d.frame();
  EXPECT_EQ(engine().find("blue(Clone)"), nullptr);
  EXPECT_TRUE(HumanMatch::markers().empty());
  EXPECT_EQ(HumanMatch::cellsTagged("unclicked"), (std::vector<Cell>{{3, 5}}));
  refreshMatch();  // with nothing selected it does nothing
  m.d.frame();
  EXPECT_EQ(HumanMatch::cellsTagged("unclicked"), (std::vector<Cell>{{3, 5}}));
}

TEST(Selection, ACupWithNoTargetIsStillSelected) {
  HumanMatch m;
  // Seat 1's cup in its goal row, walled in sideways by cups with cups behind them.
  m.place({{{3, 0}, 1}, {{2, 0}, 3}, {{1, 0}, 3}, {{4, 0}, 3}, {{5, 0}, 3}}, 1);
  m.touch({3, 0});
  EXPECT_NE(engine().find("blue(Clone)"), nullptr);
  EXPECT_TRUE(HumanMatch::markers().empty());
}

TEST(Selection, StaleSearchMarksAreClearedByAnyTouch) {
  HumanMatch m;
  m.place({{{3, 5}, 1}}, 1);
  currentMatch().board[6][3] = 5;
  currentMatch().board[1][2] = 6;
  m.touch({3, 5});
  EXPECT_FALSE(HumanMatch::anySearchMark());
  EXPECT_EQ(HumanMatch::markers(), (std::set<Cell>{{4, 4}, {2, 4}, {3, 4}, {4, 5}, {2, 5}}));
}

TEST(Selection, HoverSpritesFollowThePointerUnlessLocked) {
  HumanMatch m;
  m.place({{{3, 5}, 1}}, 1);
  m.touch({3, 5});
  auto spriteAt = [](const char* tagOrName, Cell c) {
    std::vector<GameObject*> objs = engine().findWithTag(tagOrName);
    if (GameObject* b = engine().find(tagOrName)) objs.push_back(b);
    for (GameObject* o : objs)
      if (rules::positionToCell(o->position()) == c) return o->get<SpriteRenderer>()->sprite();
    return std::string("none");
  };
  m.hover({3, 4});
  EXPECT_EQ(spriteAt("green", {3, 4}), "marker_red");
  m.hover({3, 5});
  EXPECT_EQ(spriteAt("green", {3, 4}), "marker_green");
  EXPECT_EQ(spriteAt("blue(Clone)", {3, 5}), "marker_red");
  lockBoard();
  m.hover({2, 4});
  EXPECT_EQ(spriteAt("blue(Clone)", {3, 5}), "marker_red");
  EXPECT_EQ(spriteAt("green", {2, 4}), "marker_green");
  giveBoard(1);
  m.hover({2, 4});  // no change of object: nothing happens
  m.hover({6, 6});
  EXPECT_EQ(spriteAt("green", {2, 4}), "marker_green");
  m.hover({3, 5});
  m.hover({6, 6});
  EXPECT_EQ(spriteAt("blue(Clone)", {3, 5}), "marker_blue");
}

TEST(Targets, SearchWithoutTheSceneMatchesTheRules) {
  int board[8][8] = {};
  board[0][0] = board[0][7] = board[7][0] = board[7][7] = 9;
  board[1][1] = 3;
  board[1][2] = 1;  // up: jump to (1,3)
  board[2][2] = 1;  // up-right: jump to (3,3)
  board[2][1] = 1;  // right: jump to (3,1)
  // (0,1) sideways is empty: step; the corner (0,0) is behind seat 3 anyway.
  auto t = rules::personTargets(board, {1, 1}, 3);
  EXPECT_EQ(t, (std::vector<Cell>{{0, 2}, {0, 1}, {3, 3}, {1, 3}, {3, 1}}));
  for (auto& col : board)
    for (int v : col) EXPECT_TRUE(v != 5 && v != 6);
}

}  // namespace
}  // namespace wc::testing
