// Two teams: the mover's partner is looked at by the computer challenge check for its
// doubt only. It never challenges its partner and never draws, so the other side's seats
// decide and draw exactly as they would without it.
#include "AIFixture.h"

namespace wc::testing {
namespace {

class TeammateDoubt : public AIFixture {
 protected:
  static constexpr int kSx = 3, kSy = 3;  // the last move's source

  // Two teams; `mover` has just moved from the source; seat s knows beliefs[s - 1] there.
  void moved(int mover, std::array<int, 4> levels, std::array<int, 4> beliefs, std::initializer_list<int> drawsIn) {
    start(1, 2, levels);
    Match& m = currentMatch();
    m.seatToMove = mover;
    m.moveOpen = true;
    m.lastMove = LastMove{{kSx, kSy}, {kSx, kSy + 1}, mover, mover, {}};
    for (int s = 1; s <= kSeats; ++s) m.knowledge[s][kSx][kSy] = beliefs[s - 1];
    driver.random.queue.assign(drawsIn.begin(), drawsIn.end());
    look();
    EXPECT_TRUE(driver.random.queue.empty()) << driver.random.queue.size() << " draws left";
    EXPECT_FALSE(driver.random.exhausted) << "more draws asked than scripted";
  }
  static int belief(int seat) { return currentMatch().knowledge[seat][kSx][kSy]; }
  static int partnerOf(int seat) { return seat <= 2 ? 3 - seat : 7 - seat; }
};

TEST_F(TeammateDoubt, OnlyADoubtfulCupIsDoubtedAndNothingIsDrawn) {
  for (int mover = 1; mover <= 4; ++mover)
    for (int level = 0; level <= 3; ++level)
      for (int v : {1, 2, 3, 4, 5, 15}) {
        SCOPED_TRACE("mover " + std::to_string(mover) + ", level " + std::to_string(level) + ", belief " +
                     std::to_string(v));
        const int partner = partnerOf(mover);
        std::array<int, 4> levels{}, beliefs{5, 5, 5, 5};
        levels[partner - 1] = level;
        beliefs[mover - 1] = 0;
        beliefs[partner - 1] = v;
        moved(mover, levels, beliefs, {});
        EXPECT_FALSE(currentMatch().computerChallenges);
        EXPECT_EQ(belief(partner), v == 3 && level > 0 ? 4 : v);
      }
}

TEST_F(TeammateDoubt, TheOtherSideDecidesAndDrawsAsBefore) {
  // Mover 3, Easy everywhere: partner 4 holds 2 (an examined Easy seat would draw for it),
  // seat 1 holds 1 and takes the one draw, 51: it challenges.
  moved(3, {1, 1, 1, 1}, {1, 5, 0, 2}, {51});
  EXPECT_TRUE(currentMatch().computerChallenges);
  EXPECT_EQ(currentMatch().challengerSeat, 1);
  EXPECT_EQ(belief(4), 2);
  // Mover 1: partner 2 comes first in seat order and doubts before seat 3 challenges.
  moved(1, {2, 2, 2, 2}, {0, 3, 1, 5}, {});
  EXPECT_EQ(currentMatch().challengerSeat, 3);
  EXPECT_EQ(belief(2), 4);
  // Mover 2: seats 3, 4, then partner 1; seat 3's challenge ends the check before it.
  moved(2, {2, 2, 2, 2}, {3, 0, 1, 5}, {});
  EXPECT_EQ(currentMatch().challengerSeat, 3);
  EXPECT_EQ(belief(1), 3);
  // Mover 4: seats 1, 2, then partner 3; nobody challenges, so the partner doubts; seat 1
  // (Easy, 2) draws 50 and doubts once more.
  moved(4, {1, 1, 1, 1}, {2, 5, 3, 0}, {50});
  EXPECT_FALSE(currentMatch().computerChallenges);
  EXPECT_EQ(belief(3), 4);
  EXPECT_EQ(belief(1), 3);
}

}  // namespace
}  // namespace wc::testing
