// The computer's move: memory upkeep, target search, ranking with scripted draws, and
// the move carried out on the board, in the scene, in its layer and in the record.
#include "AIFixture.h"
#include "ai/MemoryUpkeep.h"
#include "support/MatchState.h"

namespace wc::testing {
namespace {

using Move = std::array<int, 4>;

class AIMove : public AIFixture {
 protected:
  // Layout 1, three cups, as the match starts: seat 3 at (2..4, 0), seat 1 at (3..5, 7).
  void opening(int level) {
    start(1, 1, {level, level, level, level});
    clearPosition();
    cups({{3, 7, 1}, {4, 7, 1}, {5, 7, 1}, {2, 0, 3}, {3, 0, 3}, {4, 0, 3}});
  }
  void expectAllDrawsUsed() {
    EXPECT_TRUE(driver.random.queue.empty()) << driver.random.queue.size() << " draws left";
    EXPECT_FALSE(driver.random.exhausted) << "more draws asked than scripted";
  }
};

// Seat 3's opening has 13 candidates: (2,0) -> (1,0) (1,1) (2,1) (3,1); (3,0) -> (1,0)
// (5,0) by jumps, (2,1) (3,1) (4,1); (4,0) -> (5,0) (3,1) (4,1) (5,1). One draw each, in
// that order; a tie is taken over only with a draw of 76 or more.
TEST_F(AIMove, OpeningSourcesAreSearchedInColumnOrder) {
  struct Case {
    int level;
    std::vector<std::pair<int, int>> highDraws;  // draw index, value
    Move expected;
  };
  const Case cases[] = {
      {1, {}, {2, 0, 1, 1}},  // first row-1 candidate of the first source
      {2, {}, {2, 0, 1, 1}},
      {1, {{7, 76}}, {3, 0, 3, 1}},  // the second source's (3,1) by a tie draw
      {2, {{7, 76}}, {3, 0, 3, 1}},
      {1, {{7, 80}, {12, 99}}, {4, 0, 5, 1}},  // a later tie draw replaces again
      {2, {{4, 99}, {5, 99}}, {2, 0, 1, 1}},   // sideways jumps never beat an advance
      {1, {{7, 75}}, {2, 0, 1, 1}},            // 75 keeps the earlier move
  };
  for (const Case& c : cases) {
    opening(c.level);
    std::vector<int> d(13, 0);
    for (auto [i, v] : c.highDraws) d[i] = v;
    driver.random.queue.assign(d.begin(), d.end());
    play(3);
    EXPECT_EQ(chosen(), c.expected) << "level " << c.level;
    expectAllDrawsUsed();
  }
}

TEST_F(AIMove, OrdinaryMoveIsCarriedOutEverywhere) {
  opening(2);
  currentMatch().skipCountdown = true;
  currentMatch().advanced = true;
  driver.random.queue.assign(13, 0);
  GameObject* moved = cupAt(2, 0);
  play(3);
  ASSERT_EQ(chosen(), (Move{2, 0, 1, 1}));
  EXPECT_EQ(currentMatch().board[2][0], 0);
  EXPECT_EQ(currentMatch().board[1][1], 3);
  const int rec[7] = {0, 2, 0, 1, 1, 3, 3};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(lastMoveNumbers()[i], rec[i]) << "record " << i;
  // The own layer moves at once; the others wait for the knowledge transfer.
  EXPECT_EQ(layer(3, 2, 0), 0);
  EXPECT_EQ(layer(3, 1, 1), 1);
  EXPECT_EQ(layer(1, 2, 0), 5);
  EXPECT_EQ(layer(1, 1, 1), 0);
  EXPECT_EQ(cupAt(1, 1), moved);
  EXPECT_EQ(moved->position().z, 5);
  EXPECT_EQ(cupAt(2, 0), nullptr);
  EXPECT_FALSE(currentMatch().skipCountdown);
  EXPECT_TRUE(currentMatch().moveOpen);
  EXPECT_FALSE(currentMatch().advanced);
  EXPECT_EQ(waitObjects(), 1);
  GameObject* wait = Engine::get().find("Wait script(Clone)");
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->position().y, 175);
  EXPECT_EQ(Engine::get().find("Text Status")->get<Text>()->text(), "Challenge?\n4");
  // No search marks are left in the layer.
  for (auto& col : currentMatch().knowledge[3])
    for (int v : col) EXPECT_TRUE(v != 10 && v != 11);
}

// Normal and Hard rank by advance along the seat's axis: 4 over 2 over 1 over 0.
TEST_F(AIMove, NormalAndHardPreferTheLongestAdvance) {
  struct Case {
    const char* what;
    int seat;
    std::vector<std::array<int, 3>> others;  // cups of seat 2, held as 5 by the mover
    Move own;                                // x, y of the mover's cup (last two unused)
    Move expected;
  };
  const Case cases[] = {
      {"two forward jumps", 3, {{3, 2, 2}, {3, 4, 2}}, {3, 1}, {3, 1, 3, 5}},
      {"one forward jump over steps", 3, {{3, 2, 2}}, {3, 1}, {3, 1, 3, 3}},
      {"diagonal jump over steps", 3, {{4, 2, 2}}, {3, 1}, {3, 1, 5, 3}},
      {"step over a sideways jump", 3, {{2, 1, 2}}, {3, 1}, {3, 1, 2, 2}},
      {"seat 1 meets the far landing first", 1, {{4, 5, 2}, {4, 3, 2}}, {4, 6}, {4, 6, 4, 2}},
  };
  for (int level : {2, 3})
    for (const Case& c : cases) {
      start(1, 3, {level, level, level, level});
      clearPosition();
      cup(c.own[0], c.own[1], c.seat);
      for (auto& o : c.others) cup(o[0], o[1], o[2]);
      draws({}, 100);  // all draws 0: no mix-up, no tie taken over
      play(c.seat);
      EXPECT_EQ(chosen(), c.expected) << c.what << ", level " << level;
      EXPECT_FALSE(driver.random.exhausted);
    }
}

// Seat 3 with cups at (2,4) and (4,5) only: Normal takes the smaller row among equal
// advances (row 5) whatever the draws; Easy goes for the row nearest its goal (row 6).
TEST_F(AIMove, EqualAdvanceTieBreakDiffersBetweenNormalAndEasy) {
  for (int level : {1, 2, 3})
    for (int drawValue : {0, 99}) {
      start(1, 3, {level, level, level, level});
      clearPosition();
      cups({{2, 4, 3}, {4, 5, 3}, {6, 7, 1}});
      driver.random.queue.assign(10, drawValue);  // 5 candidates per cup
      play(3);
      EXPECT_EQ(plannedNumbers()[3], level == 1 ? 6 : 5) << "level " << level << ", draws " << drawValue;
      EXPECT_TRUE(driver.random.queue.empty());
    }
}

// Seat 1's cup at (3,1) with row 0 below it blocked: (2,1) is taken first; (4,1) replaces
// it on a tie draw only while a goal cell further right, (5,0) or (6,0), is free.
TEST_F(AIMove, NearGoalSidewaysMoveNeedsAFreeGoalCellAhead) {
  struct Case {
    const char* what;
    int ownX;
    std::vector<int> blockedGoalColumns;
    std::vector<int> drawsIn;
    Move expected;
  };
  const Case cases[] = {
      {"right, (5,0) free", 3, {2, 3, 4, 6}, {0, 99}, {3, 1, 4, 1}},
      {"right, (6,0) free", 3, {2, 3, 4, 5}, {0, 99}, {3, 1, 4, 1}},
      {"right, nothing free", 3, {2, 3, 4, 5, 6}, {0, 99}, {3, 1, 2, 1}},
      {"left whatever row 0 holds", 3, {1, 2, 3, 4, 5, 6}, {0, 0}, {3, 1, 2, 1}},
      {"left into column 1 never", 2, {1, 2, 3}, {0, 0}, {2, 1, 3, 1}},
      {"no sideways move passes", 2, {1, 2, 3, 4, 5, 6}, {99, 99}, {10, 10, 10, 10}},
  };
  for (int level : {1, 2})
    for (const Case& c : cases) {
      start(1, 3, {level, level, level, level});
      clearPosition();
      cup(c.ownX, 1, 1);
      for (int col : c.blockedGoalColumns) cup(col, 0, 2);
      driver.random.queue.assign(c.drawsIn.begin(), c.drawsIn.end());
      play(1);
      EXPECT_EQ(chosen(), c.expected) << c.what << ", level " << level;
      EXPECT_TRUE(driver.random.queue.empty()) << c.what;
      EXPECT_FALSE(driver.random.exhausted) << c.what;
    }
}

TEST_F(AIMove, NearGoalSidewaysTestForSeatsTwoThreeAndFour) {
  // Seat 3 on row 6 moving right needs a free cell of row 7 further right.
  start(1, 3, {2, 2, 2, 2});
  clearPosition();
  cup(3, 6, 3);
  cups({{2, 7, 1}, {3, 7, 1}, {4, 7, 1}, {5, 7, 1}, {6, 7, 1}});
  draws({0, 99});
  play(3);
  EXPECT_EQ(chosen(), (Move{3, 6, 2, 6}));
  // Seat 2 on column 1: towards row 1 never passes; up, (0,6) further along is free.
  start(1, 3, {2, 2, 2, 2});
  clearPosition();
  cup(1, 2, 2);
  for (int r = 1; r <= 5; ++r) cup(0, r, 4);
  draws({0, 99});
  play(2);
  EXPECT_EQ(chosen(), (Move{1, 2, 1, 3}));
  EXPECT_TRUE(driver.random.queue.empty());
  // Seat 4 on column 6: up towards a free (7,6) passes.
  start(1, 3, {2, 2, 2, 2});
  clearPosition();
  cup(6, 4, 4);
  cups({{7, 3, 1}, {7, 4, 1}, {7, 5, 1}});
  draws({0, 99});
  play(4);
  EXPECT_EQ(chosen(), (Move{6, 4, 6, 5}));
}

// A revealed own cup (15) is the only source: no mix-up draws even next to other cups.
TEST_F(AIMove, ForcedCupIsTheOnlyOneSearched) {
  start(1, 3, {2, 2, 2, 2});
  clearPosition();
  cup(7, 3, 13);                            // seat 3's cup revealed in seat 4's goal column, with its disc
  cups({{3, 3, 3}, {3, 4, 1}, {4, 3, 1}});  // an own cup with a fine jump, next to others
  ASSERT_EQ(discsAt(7, 3), 1);
  // From (7,3): (6,3), then (6,4) and (7,4): three draws, no more.
  draws({0, 0, 0});
  play(3);
  EXPECT_EQ(chosen(), (Move{7, 3, 6, 4}));
  EXPECT_TRUE(driver.random.queue.empty());
  EXPECT_FALSE(driver.random.exhausted);
  EXPECT_EQ(layer(3, 3, 4), 5);  // nothing mixed up
  EXPECT_EQ(layer(3, 3, 3), 1);
  // The cup is plain seat 3's again, known for sure, and the disc is gone.
  EXPECT_EQ(currentMatch().board[7][3], 0);
  EXPECT_EQ(currentMatch().board[6][4], 3);
  EXPECT_EQ(currentMatch().lastMove.cup, 3);
  EXPECT_EQ(layer(3, 6, 4), 1);
  EXPECT_EQ(layer(3, 7, 3), 0);
  EXPECT_EQ(discsAt(7, 3), 0);
  EXPECT_FALSE(currentMatch().skipCountdown);
  EXPECT_TRUE(currentMatch().moveOpen);  // the countdown runs: it may be challenged
}

// The mix-up step on its own: a sure cup at (3,3) with other cups at (4,2) [first in the
// neighbour order], (3,4) [sixth] and (2,3) [eighth]: three draws in that order.
TEST_F(AIMove, MixUpDrawsFollowTheNeighbourOrderAndLevel) {
  struct Case {
    int level;
    std::vector<int> drawsIn;
    int own, at42, at34, at23;
  };
  const Case cases[] = {
      {3, {94, 0, 0}, 1, 5, 5, 5},   {3, {95, 0, 0}, 2, 3, 5, 5},   {2, {0, 90, 0}, 2, 5, 3, 5},
      {2, {0, 89, 0}, 1, 5, 5, 5},   {1, {80, 80, 80}, 4, 3, 3, 3}, {1, {79, 79, 79}, 1, 5, 5, 5},
      {4, {99, 99, 99}, 1, 5, 5, 5}, {0, {99, 99, 99}, 1, 5, 5, 5},
  };
  start(1, 3, {0, 0, 0, 0});
  EngineDraws engineDraws;
  for (const Case& c : cases) {
    int layerIn[8][8] = {};
    layerIn[3][3] = 1;
    layerIn[4][2] = layerIn[3][4] = layerIn[2][3] = 5;
    layerIn[0][3] = 5;  // column 0 is outside the mix-up
    driver.random.queue.assign(c.drawsIn.begin(), c.drawsIn.end());
    ai::decayMemory(layerIn, c.level, engineDraws);
    EXPECT_TRUE(driver.random.queue.empty()) << "level " << c.level;
    EXPECT_FALSE(driver.random.exhausted) << "level " << c.level;
    EXPECT_EQ(layerIn[3][3], c.own) << "level " << c.level;
    EXPECT_EQ(layerIn[4][2], c.at42) << "level " << c.level;
    EXPECT_EQ(layerIn[3][4], c.at34) << "level " << c.level;
    EXPECT_EQ(layerIn[2][3], c.at23) << "level " << c.level;
    EXPECT_EQ(layerIn[0][3], 5);
  }
}

// A cup is tested for 1 or 2 once: risen to 3 it still draws for its later neighbours,
// and a neighbour mixed up to 3 is drawn for again by a later cup of the scan.
TEST_F(AIMove, MixUpKeepsGoingAfterASuccess) {
  start(1, 3, {0, 0, 0, 0});
  int layerIn[8][8] = {};
  layerIn[2][2] = 2;  // (3,1) is its first neighbour, (3,3) its second
  layerIn[3][1] = 4;
  layerIn[3][3] = 6;
  layerIn[4][2] = 1;  // scanned after (2,2) in row 2: (3,1) third, (3,3) fourth in its order
  driver.random.queue.assign({95, 95, 0, 0});
  EngineDraws engineDraws;
  ai::decayMemory(layerIn, 3, engineDraws);
  EXPECT_TRUE(driver.random.queue.empty());
  EXPECT_EQ(layerIn[2][2], 4);
  EXPECT_EQ(layerIn[3][1], 3);
  EXPECT_EQ(layerIn[3][3], 3);
  EXPECT_EQ(layerIn[4][2], 1);
}

TEST_F(AIMove, CertaintyResetOnlyWhileEveryOwnCupIsSure) {
  // Three sure cups on seat 3's start line; doubtful cups away from them.
  auto setUp = [&](bool oneLocked) {
    start(1, 1, {2, 2, 2, 2});
    clearPosition();
    cups({{2, 0, 3}, {3, 0, 3}, {5, 7, 1}, {6, 7, 1}, {1, 7, 1}});
    if (oneLocked)
      cup(4, 7, 7);
    else
      cup(4, 0, 3);
    layer(3, 5, 7) = 3;
    layer(3, 6, 7) = 4;
    layer(3, 1, 7) = 6;
    draws({}, 40);
    play(3);
  };
  setUp(false);
  EXPECT_EQ(layer(3, 5, 7), 5);
  EXPECT_EQ(layer(3, 6, 7), 5);
  EXPECT_EQ(layer(3, 1, 7), 5);
  EXPECT_EQ(layer(3, 0, 0), 9);
  setUp(true);
  EXPECT_EQ(layer(3, 5, 7), 3);
  EXPECT_EQ(layer(3, 6, 7), 4);
  EXPECT_EQ(layer(3, 1, 7), 6);
  EXPECT_EQ(layer(3, 4, 7), 7);
}

TEST_F(AIMove, SeatWithoutMoveOnlyCreatesTheWaitObject) {
  start(1, 1, {2, 2, 2, 2});
  clearPosition();
  cups({{2, 0, 3}, {3, 0, 3}});
  layer(3, 2, 0) = 4;  // no longer taken for its own
  layer(3, 3, 0) = 5;
  const int rec[7] = {0, 4, 6, 4, 5, 1, 1};
  wc::testing::setLastMove(rec);
  currentMatch().skipCountdown = true;
  currentMatch().moveOpen = true;
  currentMatch().advanced = true;
  play(3);
  EXPECT_EQ(chosen(), (Move{10, 10, 10, 10}));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(lastMoveNumbers()[i], rec[i]);
  EXPECT_EQ(currentMatch().board[2][0], 3);
  EXPECT_FALSE(currentMatch().skipCountdown);
  EXPECT_TRUE(currentMatch().moveOpen);
  EXPECT_TRUE(currentMatch().advanced);
  EXPECT_EQ(waitObjects(), 1);
  EXPECT_EQ(driver.random.drawn, 0u);
}

// A corner that the knowledge transfer cleared can be reached; it goes back to 9 without
// a draw and is never chosen.
TEST_F(AIMove, ClearedCornerIsRestoredWithoutADraw) {
  start(1, 3, {2, 2, 2, 2});
  clearPosition();
  cup(1, 0, 1);
  layer(1, 0, 0) = 0;
  draws({0});  // (1,0) -> (2,0) along the goal row is the only candidate
  play(1);
  EXPECT_EQ(chosen(), (Move{1, 0, 2, 0}));
  EXPECT_EQ(layer(1, 0, 0), 9);
  EXPECT_TRUE(driver.random.queue.empty());
  EXPECT_FALSE(driver.random.exhausted);
}

class AIGoalMove : public AIMove {};

TEST_F(AIGoalMove, OwnCupIsLockedWithADisc) {
  start(1, 1, {2, 2, 2, 2});
  clearPosition();
  cups({{4, 6, 3}, {3, 7, 1}, {5, 7, 1}});
  draws({}, 30);
  play(3);
  ASSERT_EQ(chosen(), (Move{4, 6, 4, 7}));
  EXPECT_EQ(currentMatch().board[4][7], 7);
  for (int l = 1; l <= 4; ++l) {
    EXPECT_EQ(layer(l, 4, 7), 7);
    EXPECT_EQ(layer(l, 4, 6), 0);
  }
  EXPECT_EQ(discsAt(4, 7), 1);
  // The disc shows the moved cup's owner: seat 3 is player 2's colour in layout 1.
  EXPECT_EQ(discColourAt(4, 7), Color::from32(kSeatColours[1]));
  // No countdown: the turn passed at once.
  EXPECT_EQ(currentMatch().seatToMove, 1);
  EXPECT_TRUE(currentMatch().advanced);
  EXPECT_EQ(Engine::get().find("Text Status")->get<Text>()->text(), "Player 1's\nTurn");
  EXPECT_FALSE(wc::testing::matchSetup()->challengeButton->activeSelf());
  EXPECT_FALSE(currentMatch().moveOpen);
  EXPECT_FALSE(currentMatch().won);
}

TEST_F(AIGoalMove, AnotherSeatsCupIsRevealed) {
  start(1, 1, {2, 2, 2, 2});
  clearPosition();
  cups({{4, 6, 1}, {3, 7, 1}, {5, 7, 1}});
  layer(3, 4, 6) = 3;  // seat 3 took seat 1's cup for its own
  draws({}, 30);
  play(3);
  ASSERT_EQ(chosen(), (Move{4, 6, 4, 7}));
  EXPECT_EQ(currentMatch().board[4][7], 11);
  EXPECT_EQ(currentMatch().lastMove.cup, 1);
  EXPECT_EQ(layer(1, 4, 7), 15);
  for (int l = 2; l <= 4; ++l) EXPECT_EQ(layer(l, 4, 7), 5);
  for (int l = 1; l <= 4; ++l) EXPECT_EQ(layer(l, 4, 6), 0);
  EXPECT_EQ(discsAt(4, 7), 1);
  EXPECT_EQ(discColourAt(4, 7), Color::from32(kSeatColours[0]));
  // No countdown: the turn passed at once.
  EXPECT_EQ(currentMatch().seatToMove, 1);
  EXPECT_TRUE(currentMatch().advanced);
  EXPECT_FALSE(currentMatch().moveOpen);
}

TEST_F(AIGoalMove, WinTestWithTheTwoTeamRule) {
  struct Case {
    const char* what;
    int layout;
    std::vector<std::array<int, 3>> locked;
    bool won;
  };
  const Case cases[] = {
      {"two players, line full", 1, {{1, 7, 7}, {2, 7, 7}}, true},
      {"two players, line not full", 1, {{1, 7, 7}}, false},
      {"teams, teammate's column 7 full", 2, {{1, 7, 7}, {2, 7, 7}, {7, 2, 7}, {7, 3, 7}, {7, 4, 7}}, true},
      {"teams, teammate's column 7 not full", 2, {{1, 7, 7}, {2, 7, 7}, {7, 2, 7}, {7, 3, 7}}, false},
      {"teams, only column 0 full", 2, {{1, 7, 7}, {2, 7, 7}, {0, 2, 7}, {0, 3, 7}, {0, 4, 7}}, false},
      {"four players, line full", 3, {{1, 7, 7}, {2, 7, 7}}, true},
  };
  for (const Case& c : cases) {
    start(1, c.layout, {2, 2, 2, 2});
    clearPosition();
    cups({{4, 6, 3}, {3, 7, 1}, {5, 7, 1}});
    for (auto& l : c.locked) cup(l[0], l[1], l[2]);
    draws({}, 40);
    play(3);
    ASSERT_EQ(chosen(), (Move{4, 6, 4, 7})) << c.what;
    EXPECT_EQ(currentMatch().won, c.won) << c.what;
  }
}

// Another seat's revealed cup that a mix-up made the computer take for its own: moving
// it ends the reveal, as a person's move does, instead of carrying the +10 away.
TEST_F(AIGoalMove, MovingAnotherSeatsRevealedCupEndsTheReveal) {
  start(1, 3, {2, 2, 2, 2});
  clearPosition();
  cup(3, 7, 11);  // seat 1's cup, revealed in seat 3's goal row, with its disc
  ASSERT_EQ(discsAt(3, 7), 1);
  layer(2, 3, 7) = 3;  // seat 2 mixed it up with its own
  cup(7, 7, 9);
  draws({}, 20);
  play(2);
  ASSERT_EQ(plannedNumbers()[0], 3);
  ASSERT_EQ(plannedNumbers()[1], 7);
  const int tx = plannedNumbers()[2], ty = plannedNumbers()[3];
  EXPECT_EQ(currentMatch().board[tx][ty], 1);
  EXPECT_EQ(currentMatch().lastMove.cup, 1);
  // No countdown: the turn passed at once, and the owner, no longer forced, has its cup
  // as a plain 1 carried to the target.
  EXPECT_EQ(currentMatch().seatToMove, 3);
  EXPECT_TRUE(currentMatch().advanced);
  EXPECT_EQ(layer(1, tx, ty), 1);
  EXPECT_EQ(layer(1, 3, 7), 0);
  EXPECT_EQ(discsAt(3, 7), 0);
  EXPECT_FALSE(currentMatch().moveOpen);
}

}  // namespace
}  // namespace wc::testing
