// The computer seats' decision to challenge the last move: seat order, the two-team side
// rule, the decision table with its draws, and the doubt of seats that do not challenge.
#include "AIFixture.h"

namespace wc::testing {
namespace {

class AICheck : public AIFixture {
 protected:
  static constexpr int kSx = 4, kSy = 4;  // the last move's source

  // The mover has just moved from (4,4); `beliefs[s - 1]` is what seat s knows of the source.
  void position(int layout, int mover, std::array<int, 4> levels, std::array<int, 4> beliefs) {
    start(1, layout, levels);
    currentMatch().seatToMove = mover;
    currentMatch().moveOpen = true;
    currentMatch().advanced = false;
    currentMatch().lastMove.from.x = kSx;
    currentMatch().lastMove.from.y = kSy;
    currentMatch().lastMove.cup = mover;  // a challenge opens the real panel for this move
    currentMatch().lastMove.mover = mover;
    for (int s = 1; s <= kSeats; ++s) currentMatch().knowledge[s][kSx][kSy] = beliefs[s - 1];
  }
  void check(std::initializer_list<int> drawsIn) {
    driver.random.queue.assign(drawsIn.begin(), drawsIn.end());
    currentMatch().challengeChecked = false;
    look();
    EXPECT_TRUE(currentMatch().challengeChecked);
    EXPECT_TRUE(driver.random.queue.empty()) << driver.random.queue.size() << " draws left";
    EXPECT_FALSE(driver.random.exhausted) << "more draws asked than scripted";
  }
  int belief(int seat) { return currentMatch().knowledge[seat][kSx][kSy]; }
};

// One examined seat (seat 2, after mover 1 in the four-player layout).
TEST_F(AICheck, DecisionTableByBeliefAndLevel) {
  struct Case {
    int v, level;
    std::vector<int> drawsIn;
    bool challenges;
    int after;
  };
  const Case cases[] = {
      {1, 1, {51}, true, 1}, {1, 1, {50}, false, 1}, {1, 2, {}, true, 1},    {1, 3, {}, true, 1},
      {1, 5, {}, false, 1},  {2, 1, {51}, true, 2},  {2, 1, {50}, false, 3}, {2, 2, {}, true, 2},
      {2, 3, {51}, true, 2}, {2, 3, {50}, false, 2}, {2, 5, {}, false, 2},   {3, 1, {}, false, 4},
      {3, 2, {}, false, 4},  {3, 3, {}, false, 4},   {3, 5, {}, false, 4},   {4, 2, {}, false, 4},
      {5, 3, {}, false, 5},  {0, 2, {}, false, 0},   {7, 2, {}, false, 7},   {15, 3, {}, false, 15},
      {1, 0, {}, false, 1},  {2, -1, {}, false, 2},
  };
  for (const Case& c : cases) {
    position(3, 1, {0, c.level, 0, 0}, {0, c.v, 0, 0});
    currentMatch().computerChallenges = true;  // a stale call from an earlier check does not carry over
    driver.random.queue.assign(c.drawsIn.begin(), c.drawsIn.end());
    look();
    const std::string what = "v " + std::to_string(c.v) + ", level " + std::to_string(c.level);
    EXPECT_EQ(currentMatch().computerChallenges, c.challenges) << what;
    EXPECT_EQ(currentMatch().challengerSeat, c.challenges ? 2 : 0) << what;
    EXPECT_EQ(belief(2), c.after) << what;
    EXPECT_TRUE(currentMatch().challengeChecked) << what;
    EXPECT_TRUE(driver.random.queue.empty()) << what;
    EXPECT_FALSE(driver.random.exhausted) << what;
  }
}

// The three seats after the mover in seat order, wrapping from 4 to 1, then the mover.
TEST_F(AICheck, SeatsAreExaminedAfterTheMoverInTurnOrder) {
  // Mover 2, all Easy and all sure: seats 3, 4, 1, 2 draw in that order.
  struct Case {
    std::initializer_list<int> drawsIn;
    int challenger;  // 0 for none
  };
  const Case cases[] = {{{99}, 3}, {{0, 99}, 4}, {{0, 0, 99}, 1}, {{0, 0, 0, 99}, 2}, {{0, 0, 0, 0}, 0}};
  for (const Case& c : cases) {
    position(3, 2, {1, 1, 1, 1}, {1, 1, 1, 1});
    check(c.drawsIn);
    EXPECT_EQ(currentMatch().computerChallenges, c.challenger != 0);
    EXPECT_EQ(currentMatch().challengerSeat, c.challenger);
  }
}

TEST_F(AICheck, DoubtsBeforeTheChallengerStaySeatsAfterItAreNotExamined) {
  // Mover 1: seat 2 (Normal) doubts its 3, seat 3 (Normal) challenges, seat 4 is left alone.
  position(3, 1, {2, 2, 2, 2}, {0, 3, 1, 3});
  check({});
  EXPECT_TRUE(currentMatch().computerChallenges);
  EXPECT_EQ(currentMatch().challengerSeat, 3);
  EXPECT_EQ(belief(2), 4);
  EXPECT_EQ(belief(4), 3);
  // A person in seat 2 is skipped, whatever its layer holds.
  position(3, 1, {2, 0, 2, 2}, {0, 1, 5, 1});
  check({});
  EXPECT_EQ(currentMatch().challengerSeat, 4);
  EXPECT_EQ(belief(3), 5);
  // A computer that has just moved has emptied its source: it never challenges itself.
  position(3, 3, {2, 2, 2, 2}, {5, 5, 0, 5});
  check({});
  EXPECT_FALSE(currentMatch().computerChallenges);
  EXPECT_EQ(currentMatch().challengerSeat, 0);
}

// Two teams: only the side that did not move is examined.
TEST_F(AICheck, TwoTeamsExamineOnlyTheOtherSide) {
  struct Case {
    int mover;
    std::array<int, 4> beliefs;
    int challenger;  // 0 for none
  };
  const Case cases[] = {
      {1, {0, 1, 1, 1}, 3},  // seat 2 is the mover's teammate: skipped
      {2, {1, 0, 1, 1}, 3}, {3, {1, 1, 0, 1}, 1}, {4, {1, 1, 1, 0}, 1}, {1, {0, 1, 5, 1}, 4},
      {3, {5, 1, 0, 1}, 2}, {1, {1, 1, 5, 5}, 0},  // the teammate's and mover's own 1s do not count
      {3, {5, 5, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    position(2, c.mover, {2, 2, 2, 2}, c.beliefs);
    check({});
    EXPECT_EQ(currentMatch().computerChallenges, c.challenger != 0) << "mover " << c.mover;
    EXPECT_EQ(currentMatch().challengerSeat, c.challenger) << "mover " << c.mover;
  }
  // The same beliefs in the four-player layout: the next seat challenges, teammate or not.
  position(3, 1, {2, 2, 2, 2}, {0, 1, 1, 1});
  check({});
  EXPECT_EQ(currentMatch().challengerSeat, 2);
}

// Only an open move can be challenged: a goal move, a move that ended a reveal or one a
// verdict ruled on is examined by nobody, and nobody doubts it.
TEST_F(AICheck, ClosedMoveIsLeftAlone) {
  position(3, 1, {1, 2, 3, 1}, {0, 1, 3, 2});
  currentMatch().moveOpen = false;
  currentMatch().computerChallenges = true;
  currentMatch().challengerSeat = 4;
  check({});
  EXPECT_FALSE(currentMatch().computerChallenges);
  EXPECT_EQ(currentMatch().challengerSeat, 0);
  EXPECT_EQ(belief(2), 1);
  EXPECT_EQ(belief(3), 3);
  EXPECT_EQ(belief(4), 2);
  EXPECT_EQ(driver.random.drawn, 0u);
}

}  // namespace
}  // namespace wc::testing
