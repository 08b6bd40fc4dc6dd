// The computer's target search against the board rules a person plays by, written here
// a second time straight from the rules: steps onto empty cells, chains of jumps over
// any occupied cell onto empty ones, each in one of the seat's five directions.
#include <algorithm>
#include <random>
#include <set>

#include "AIFixture.h"
#include "ai/TargetSearch.h"

namespace wc::testing {
namespace {

using CellSet = std::set<std::pair<int, int>>;

CellSet humanTargets(const int (&board)[8][8], int seat, int sx, int sy) {
  static const int kDirs[8][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};
  auto allowed = [seat](int dx, int dy) {
    switch (seat) {
      case 1: return dy <= 0 && !(dy == 0 && dx == 0);
      case 2: return dx <= 0;
      case 3: return dy >= 0;
      default: return dx >= 0;
    }
  };
  auto empty = [&](int x, int y) { return rules::onBoard(x, y) && board[x][y] == 0; };
  CellSet out;
  for (auto& d : kDirs)
    if (allowed(d[0], d[1]) && empty(sx + d[0], sy + d[1])) out.insert({sx + d[0], sy + d[1]});
  std::vector<std::pair<int, int>> frontier{{sx, sy}};
  CellSet landed;
  while (!frontier.empty()) {
    auto [fx, fy] = frontier.back();
    frontier.pop_back();
    for (auto& d : kDirs) {
      if (!allowed(d[0], d[1])) continue;
      const int jx = fx + d[0], jy = fy + d[1], lx = fx + 2 * d[0], ly = fy + 2 * d[1];
      if (!rules::onBoard(jx, jy) || board[jx][jy] == 0 || !empty(lx, ly)) continue;
      if (landed.insert({lx, ly}).second) frontier.push_back({lx, ly});
    }
  }
  out.insert(landed.begin(), landed.end());
  return out;
}

// A legal-looking board: corners 9, cups of every seat hidden, some locked in their
// owner's goal line, some revealed in another seat's goal line.
void randomBoard(std::mt19937& gen, int (&board)[8][8]) {
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) board[x][y] = rules::isCorner(x, y) ? 9 : 0;
  const int n = std::uniform_int_distribution<int>(1, 24)(gen);
  std::uniform_int_distribution<int> cell(0, 7), seat(1, 4), pct(0, 99);
  for (int i = 0; i < n; ++i) {
    const int x = cell(gen), y = cell(gen);
    if (board[x][y] != 0) continue;
    const int owner = seat(gen);
    int code = owner;
    int goalOf = 0;
    for (int s = 1; s <= 4; ++s)
      if (rules::inGoalLine(s, x, y)) goalOf = s;
    if (goalOf == owner && pct(gen) < 50)
      code = 7;
    else if (goalOf != 0 && goalOf != owner && pct(gen) < 30)
      code = owner + 10;
    board[x][y] = code;
  }
}

// Seat s's picture of that board: what it knows, with doubts drawn at random.
void layerFor(std::mt19937& gen, const int (&board)[8][8], int seat, int (&layer)[8][8]) {
  std::uniform_int_distribution<int> own(1, 3), other(3, 6);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const int b = board[x][y];
      if (b == 0 || b == 9 || b == 7)
        layer[x][y] = b;
      else if (b == seat + 10)
        layer[x][y] = 15;
      else if (b > 10)
        layer[x][y] = 5;
      else
        layer[x][y] = b == seat ? own(gen) : other(gen);
    }
}

TEST(AICrossCheck, TargetSearchFindsExactlyTheHumanTargets) {
  std::mt19937 gen(2024);
  int board[8][8];
  int layer[8][8];
  int compared = 0;
  for (int round = 0; round < 600; ++round) {
    randomBoard(gen, board);
    for (int seat = 1; seat <= 4; ++seat) {
      layerFor(gen, board, seat, layer);
      for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
          if (board[x][y] == 0 || board[x][y] == 9 || board[x][y] == 7) continue;
          CellSet ai;
          for (Cell c : ai::reachableCells(layer, seat, x, y)) ai.insert({c.x, c.y});
          ASSERT_EQ(ai, humanTargets(board, seat, x, y))
              << "round " << round << " seat " << seat << " cup (" << x << "," << y << ")";
          CellSet selection;
          for (Cell c : rules::personTargets(board, {x, y}, seat)) selection.insert({c.x, c.y});
          ASSERT_EQ(ai, selection) << "round " << round << " seat " << seat << " cup (" << x << "," << y << ")";
          ++compared;
        }
    }
  }
  EXPECT_GT(compared, 10000);
}

class AICrossCheckMove : public AIFixture {};

// In the scene: a person of the seat touches a cup, and the target markers that appear
// stand on exactly the cells the computer's search marks for that cup.
TEST_F(AICrossCheckMove, TargetMarkersEqualTheSearch) {
  std::mt19937 gen(5);
  start(1, 3, {0, 0, 0, 0});
  int compared = 0;
  for (int round = 0; round < 120; ++round) {
    clearPosition();
    int board[8][8];
    randomBoard(gen, board);
    const int seat = 1 + round % 4;
    std::vector<Cell> movable;
    Cell forcedAt{-1, -1};
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        const int code = board[x][y];
        if (code == 0 || code == 9) continue;
        cup(x, y, code);
        if (code == seat + 10) forcedAt = {x, y};
        if (code != 7) movable.push_back({x, y});
      }
    layerFor(gen, currentMatch().board, seat, currentMatch().knowledge[seat]);
    if (movable.empty()) continue;
    const Cell c = forcedAt.x >= 0 ? forcedAt : movable[gen() % movable.size()];
    giveBoard(seat);
    driver.frame();
    Engine::get().pointerDownWorld({rules::cellCoord(c.x), rules::cellCoord(c.y)});
    driver.frame();
    CellSet markers;
    for (GameObject* g : Engine::get().findWithTag("green")) {
      Cell at = rules::positionToCell(g->position());
      markers.insert({at.x, at.y});
    }
    CellSet ai;
    for (Cell t : ai::reachableCells(currentMatch().knowledge[seat], seat, c.x, c.y)) ai.insert({t.x, t.y});
    ASSERT_NE(Engine::get().find("blue(Clone)"), nullptr) << "round " << round;
    EXPECT_EQ(markers, ai) << "round " << round << " seat " << seat << " cup (" << c.x << "," << c.y << ")";
    ++compared;
    // Cancel the selection on its marker.
    Engine::get().pointerDownWorld({rules::cellCoord(c.x), rules::cellCoord(c.y)});
    driver.frame();
    ASSERT_EQ(Engine::get().find("blue(Clone)"), nullptr);
  }
  EXPECT_GT(compared, 100);
}

// Whatever it believes, a computer only ever makes a move the person's rules offer, from
// a cup that is not locked, and only its revealed cup while it has one.
TEST_F(AICrossCheckMove, ComputerMovesAreLegalMoves) {
  std::mt19937 gen(77);
  std::uniform_int_distribution<int> level(1, 3), layout(1, 3), cupsOpt(1, 2);
  int moves = 0;
  for (int round = 0; round < 400; ++round) {
    if (round % 100 == 0) {
      start(cupsOpt(gen), layout(gen), {level(gen), level(gen), level(gen), level(gen)});
      driver.random.strict = false;
    }
    for (int s = 1; s <= kSeats; ++s) matchOptions().seatLevel[s] = level(gen);
    randomBoard(gen, currentMatch().board);
    const int seat = 1 + round % 4;
    for (int s = 1; s <= 4; ++s) layerFor(gen, currentMatch().board, s, currentMatch().knowledge[s]);
    int before[8][8];
    std::copy(&currentMatch().board[0][0], &currentMatch().board[0][0] + 64, &before[0][0]);
    bool forced = false;
    for (auto& col : currentMatch().knowledge[seat])
      for (int v : col) forced = forced || v == 15;
    play(seat);
    if (plannedNumbers()[1] == 10) continue;
    const int sx = plannedNumbers()[0], sy = plannedNumbers()[1];
    ASSERT_TRUE(before[sx][sy] != 0 && before[sx][sy] != 7 && before[sx][sy] != 9) << "round " << round;
    if (forced) {
      EXPECT_EQ(before[sx][sy], seat + 10) << "round " << round;
    }
    const CellSet offered = humanTargets(before, seat, sx, sy);
    EXPECT_TRUE(offered.count({plannedNumbers()[2], plannedNumbers()[3]})) << "round " << round;
    ++moves;
  }
  EXPECT_GT(moves, 200);
}

}  // namespace
}  // namespace wc::testing
