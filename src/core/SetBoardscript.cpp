#include "core/SetBoardscript.h"

#include <vector>

#include "core/BoardRules.h"
#include "menus/Settingsscript.h"

namespace wc {

namespace {

// The cells a seat's cups start on: three or six along its own line. Seat 1's three sit
// one column right of seat 3's and seat 4's one row above seat 2's, so that the start is
// symmetric under a half turn of the board.
std::vector<Cell> startingCells(int seat, int cups) {
  std::vector<Cell> out;
  int from = 0, to = -1;
  if (cups == 2) {
    from = 1;
    to = 6;
  } else if (cups == 1) {
    from = (seat == 1 || seat == 4) ? 3 : 2;
    to = from + 2;
  }
  for (int k = from; k <= to; ++k) {
    switch (seat) {
      case 1: out.push_back({k, 7}); break;
      case 3: out.push_back({k, 0}); break;
      case 4: out.push_back({0, k}); break;
      case 2: out.push_back({7, k}); break;
    }
  }
  return out;
}

// Seats in the order their cups are set out: 1 and 3 always, 4 and 2 unless two players.
std::vector<int> seatsInPlay(int layout) {
  if (layout == 1) return {1, 3};
  return {1, 3, 4, 2};
}

constexpr Cell kCorners[4] = {{0, 0}, {0, 7}, {7, 0}, {7, 7}};

}  // namespace

void SetBoardscript::start() {
  Engine& e = engine();
  e.ads().showBanner();
  e.system().setSleepTimeout(-1);

  for (int layer = 0; layer < 4; ++layer)
    for (auto& column : ai_board[layer])
      for (int& v : column) v = 0;
  const int cups = Settingsscript::cups;
  for (int seat : seatsInPlay(Settingsscript::board_setup))
    for (Cell c : startingCells(seat, cups))
      for (int layer = 0; layer < 4; ++layer) ai_board[layer][c.x][c.y] = (layer == seat - 1) ? 1 : 5;
  for (Cell c : kCorners)
    for (int layer = 0; layer < 4; ++layer) ai_board[layer][c.x][c.y] = 9;

  button_challenge = e.find("Button challenge");
  button_play = e.find("Button play again");
  button_exit = e.find("Button exit");
  challenge = e.find("Challenge bg");
  for (GameObject* o : {button_challenge, button_play, button_exit, challenge})
    if (o) o->setActive(false);

  for (auto& column : board)
    for (int& v : column) v = 0;
  for (Cell c : kCorners) board[c.x][c.y] = 9;

  e.instantiate(center, {0, 0, 5});
  const Vec2 lineAt[12] = {{2.025f, 0},  {1.35f, 0},  {0.675f, 0},  {0, 2.025f},  {0, 1.35f},  {0, 0.675f},
                           {-2.025f, 0}, {-1.35f, 0}, {-0.675f, 0}, {0, -2.025f}, {0, -1.35f}, {0, -0.675f}};
  for (Vec2 p : lineAt) e.instantiate(lines, {p.x, p.y, 5});
  const Vec2 circleAt[4] = {{-2.025f, 2.7f}, {2.7f, -2.025f}, {-2.025f, -2.025f}, {2.7f, 2.7f}};
  for (Vec2 p : circleAt) e.instantiate(corner_circle, {p.x, p.y, 5});

  for (int seat : seatsInPlay(Settingsscript::board_setup))
    for (Cell c : startingCells(seat, cups)) {
      board[c.x][c.y] = seat;
      e.instantiate(white, rules::cellToPosition(c, 5));
    }
}

void SetBoardscript::resetStatics() {
  for (auto& layer : ai_board)
    for (auto& column : layer)
      for (int& v : column) v = 0;
  for (auto& column : board)
    for (int& v : column) v = 0;
  skip = false;
  button_challenge = button_play = button_exit = challenge = nullptr;
}

}  // namespace wc
