// Whole matches between computer seats on virtual time: every layout, both cup counts,
// every level. The board's invariants are checked at every turn advance; a summary is
// printed. WC_SOAK_MATCHES sets the number of matches (a short run by default).
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "AIFixture.h"
#include "support/Seating.h"

namespace wc::testing {
namespace {

// What must hold whenever the turn has just passed: corners, no stray search marks, the
// cups conserved on the board and in the scene, every layer in step with the board,
// one disc on every locked or revealed cup and nowhere else.
std::string invariantFault(int expectedCups) {
  auto& board = currentMatch().board;
  int onBoard = 0;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const int b = board[x][y];
      if (rules::isCorner(x, y)) {
        if (b != 9) return "corner not 9 on the board";
        continue;
      }
      if (b == 5 || b == 6 || b == 9 || b < 0 || b > 14 || b == 8 || b == 10) return "bad board code";
      if (b != 0) ++onBoard;
      for (int seat = 1; seat <= kSeats; ++seat) {
        const int v = currentMatch().knowledge[seat][x][y];
        if (v == 10 || v == 11) return "search mark left in a layer";
        if ((v != 0) != (b != 0))
          return "the layer of seat " + std::to_string(seat) + " out of step at (" + std::to_string(x) + "," +
                 std::to_string(y) + ")";
        if ((v == 7) != (b == 7)) return "locked cup not known to every layer";
      }
    }
  if (onBoard != expectedCups) return "cups on the board: " + std::to_string(onBoard);
  std::set<std::pair<int, int>> seen;
  Engine& e = Engine::get();
  auto cupsIn = e.findWithTag("unclicked");
  for (GameObject* c : e.findWithTag("clicked")) cupsIn.push_back(c);
  if (static_cast<int>(cupsIn.size()) != expectedCups) return "cups in the scene: " + std::to_string(cupsIn.size());
  for (GameObject* c : cupsIn) {
    Cell at = rules::positionToCell(c->position());
    Vec3 exact = rules::cellToPosition(at, 5);
    if (!(c->position() == exact)) return "cup off its cell position";
    if (!rules::onBoard(at.x, at.y) || board[at.x][at.y] == 0) return "cup on an empty cell";
    if (!seen.insert({at.x, at.y}).second) return "two cups on one cell";
  }
  std::map<std::pair<int, int>, int> discs;
  for (GameObject* d : e.findWithTag("color")) {
    Cell at = rules::positionToCell(d->position());
    ++discs[{at.x, at.y}];
  }
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const int b = board[x][y];
      const int want = (b == 7 || b > 10) ? 1 : 0;
      auto it = discs.find({x, y});
      if ((it == discs.end() ? 0 : it->second) != want) return "disc count wrong at a cup";
    }
  return "";
}

struct Summary {
  int matches = 0, won = 0;
  long long moves = 0;
  std::map<int, int> winsByLevel;
  std::map<int, int> seatsByLevel;
};

class AISoak : public AIFixture {
 protected:
  // One match to its end or to `bound` turn advances. Returns false on a broken invariant.
  bool playMatch(int cups, int layout, std::array<int, 4> playerLevels, unsigned seed, int bound, Summary& sum) {
    resetProgramState();
    registerScenes(Engine::get());
    matchOptions().cups = static_cast<CupCount>(cups);
    matchOptions().layout = static_cast<MatchLayout>(layout);
    seatPlayers(static_cast<MatchLayout>(layout), playerLevels);
    driver.random.strict = false;
    driver.random.queue.clear();
    driver.random.gen.seed(seed);
    driver.boot("Game");
    const int expected = cupsPerSeat(static_cast<CupCount>(cups)) * (layout == 1 ? 2 : 4);
    Engine& e = Engine::get();
    int advances = 0;
    // A turn advance: the turn moved on, or a move was followed by its advance (in the
    // two-team layout a side's two seats may both find no move, keeping `advanced` set).
    bool wasAdvanced = currentMatch().advanced;
    int lastTurn = currentMatch().seatToMove;
    long frames = 0;
    while (!currentMatch().won && advances < bound) {
      auto due = e.nextDue();
      if (!due) break;
      if (++frames > 40L * bound) {
        ADD_FAILURE() << "match stalls without passing the turn (cups " << cups << ", layout " << layout << ", seed "
                      << seed << ", turn " << currentMatch().seatToMove << ", after " << advances << " turn advances)";
        return false;
      }
      driver.clock.now = std::max(driver.clock.now, *due);
      driver.frame();
      if ((currentMatch().advanced && !wasAdvanced) || currentMatch().seatToMove != lastTurn) {
        ++advances;
        const std::string fault = invariantFault(expected);
        if (!fault.empty()) {
          ADD_FAILURE() << fault << " (cups " << cups << ", layout " << layout << ", seed " << seed << ", turn advance "
                        << advances << ")";
          return false;
        }
      }
      wasAdvanced = currentMatch().advanced;
      lastTurn = currentMatch().seatToMove;
    }
    ++sum.matches;
    sum.moves += advances;
    if (currentMatch().won) {
      ++sum.won;
      ++sum.winsByLevel[matchOptions().seatLevel[currentMatch().seatToMove]];
      EXPECT_TRUE(e.find("Text Status")->get<Text>()->text().find("Won") != std::string::npos);
    }
    return true;
  }
};

TEST_F(AISoak, ComputerMatchesRunToTheirEnd) {
  const char* env = std::getenv("WC_SOAK_MATCHES");
  const int matches = env ? std::atoi(env) : 12;
  const int bound = 2000;
  Summary sum;
  std::mt19937 gen(99);
  std::uniform_int_distribution<int> level(1, 3);
  for (int m = 0; m < matches; ++m) {
    const int layout = 1 + m % 3, cups = 1 + (m / 3) % 2;
    std::array<int, 4> levels;
    const int kind = m % 4;  // all Easy, all Normal, all Hard, mixed
    for (int& l : levels) l = kind < 3 ? kind + 1 : level(gen);
    if (!playMatch(cups, layout, levels, 1000u + m, bound, sum)) return;
  }
  std::printf("soak: %d matches, %d won within %d turn advances, mean length %.1f turn advances\n", sum.matches,
              sum.won, bound, sum.matches ? double(sum.moves) / sum.matches : 0.0);
  for (auto [lvl, wins] : sum.winsByLevel) std::printf("soak: wins by level %d: %d\n", lvl, wins);
  EXPECT_EQ(sum.matches, matches);
  EXPECT_GT(sum.won, 0);
}

}  // namespace
}  // namespace wc::testing
