// Random matches between people: whatever legal moves are made, no cup is lost or
// doubled, the corners and the search marks stay clean, and at every turn advance each
// seat's knowledge agrees with the board on where the cups stand.
#include <cstdio>
#include <random>

#include "HumanMatch.h"

namespace wc::testing {
namespace {

bool inPlay(int seat, int layout) { return layout != 1 || seat == 1 || seat == 3; }

void expectBoardHoldsEveryCupOnce(int layout, int cups, const std::string& where) {
  SCOPED_TRACE(where);
  const auto& board = currentMatch().board;
  int perCode[16] = {};
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      int v = board[x][y];
      if (rules::isCorner(x, y)) {
        EXPECT_EQ(v, 9) << x << "," << y;
        continue;
      }
      ASSERT_TRUE(v == 0 || (v >= 1 && v <= 4) || v == 7 || (v >= 11 && v <= 14)) << v << " at " << x << "," << y;
      ++perCode[v];
    }
  for (int s = 1; s <= 4; ++s) {
    // A locked cup stands in its owner's goal line: only the owner locks a cup there.
    int n = perCode[s] + perCode[s + 10] + rules::lockedInGoal(board, s);
    EXPECT_EQ(n, inPlay(s, layout) ? cupsPerSeat(static_cast<CupCount>(cups)) : 0) << "seat " << s;
  }
  // The scene shows a cup on exactly the occupied cells, at their exact positions.
  std::set<Cell> occupied, shown;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (!rules::isCorner(x, y) && board[x][y] != 0) occupied.insert({x, y});
  for (GameObject* cup : engine().findWithTag("unclicked")) {
    Cell c = rules::positionToCell(cup->position());
    EXPECT_EQ(cup->position(), rules::cellToPosition(c, 5));
    shown.insert(c);
  }
  EXPECT_EQ(shown, occupied);
}

void expectLayersAgreeWithBoard(const std::string& where) {
  SCOPED_TRACE(where);
  for (int seat = 1; seat <= kSeats; ++seat)
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        if (rules::isCorner(x, y)) {
          EXPECT_EQ(currentMatch().knowledge[seat][x][y], 9);
          continue;
        }
        EXPECT_EQ(currentMatch().board[x][y] != 0, currentMatch().knowledge[seat][x][y] != 0)
            << "seat " << seat << " at " << x << "," << y;
      }
}

// Waits until the board opens for the next person, checking the layers once the turn has
// passed. False when the match has ended.
bool waitForTheBoard(HumanMatch& m, bool& checked, const std::string& where) {
  for (int i = 0; i < 400 && turn::boardLocked(currentMatch()); ++i) {
    if (currentMatch().won) return false;
    m.d.advance(0.1);
    if (currentMatch().advanced && !checked) {
      expectLayersAgreeWithBoard(where);
      checked = true;
    }
  }
  return !turn::boardLocked(currentMatch());
}

// Touches cups in a random order until one shows targets, then a random target.
bool makeRandomMove(HumanMatch& m, std::mt19937& rng) {
  std::vector<GameObject*> cups = engine().findWithTag("unclicked");
  std::shuffle(cups.begin(), cups.end(), rng);
  for (GameObject* cup : cups) {
    Cell c = rules::positionToCell(cup->position());
    m.touch(c);
    if (!engine().find("blue(Clone)")) continue;  // refused: locked, or not the forced cup
    std::vector<Cell> targets = HumanMatch::cellsTagged("green");
    if (targets.empty()) {
      m.touch(c);  // cancel
      EXPECT_EQ(engine().find("blue(Clone)"), nullptr);
      continue;
    }
    m.touch(targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(rng)]);
    return true;
  }
  return false;
}

TEST(HumanPlayProperty, RandomLegalMovesKeepBoardSceneAndKnowledgeConsistent) {
  int moves = 0, wins = 0;
  for (unsigned seed = 1; seed <= 16; ++seed) {
    const int layout = 1 + static_cast<int>(seed % 3);
    const int cups = 1 + static_cast<int>((seed / 3) % 2);
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " layout " << layout << " cups " << cups);
    HumanMatch m({layout, cups});
    std::mt19937 rng(seed);
    bool checked = false;
    for (int n = 0; n < 75; ++n) {
      std::string where = "move " + std::to_string(n);
      if (!waitForTheBoard(m, checked, where)) break;
      if (!makeRandomMove(m, rng)) break;
      ++moves;
      checked = false;
      EXPECT_FALSE(HumanMatch::anySearchMark());
      expectBoardHoldsEveryCupOnce(layout, cups, where);
      if (::testing::Test::HasFailure()) return;
    }
    wins += currentMatch().won ? 1 : 0;
  }
  EXPECT_GT(moves, 800);
  RecordProperty("moves", moves);
  std::printf("%d moves, %d wins\n", moves, wins);
  RecordProperty("wins", wins);
}

}  // namespace
}  // namespace wc::testing
