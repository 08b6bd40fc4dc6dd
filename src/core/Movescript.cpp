#include "core/Movescript.h"

#include "core/SetBoardscript.h"
#include "core/turnscript.h"

namespace wc {

namespace {

// The first cell holding `code`, scanning row by row from the bottom.
bool findCode(const int (&board)[8][8], int code, Cell& out) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (board[x][y] == code) {
        out = {x, y};
        return true;
      }
  return false;
}

}  // namespace

std::vector<Cell> Movescript::targets(int (&board)[8][8], Cell from, int seat) {
  std::vector<Cell> out;
  for (rules::Direction d : rules::kDirections) {
    if (!rules::directionAllowed(seat, d)) continue;
    int x = from.x + d.dx, y = from.y + d.dy;
    if (rules::onBoard(x, y) && board[x][y] == 0) out.push_back({x, y});
  }
  // Jumps: 5 marks a landing not yet searched from, 6 one already searched from.
  Cell f = from;
  for (;;) {
    for (rules::Direction d : rules::kDirections) {
      if (!rules::directionAllowed(seat, d)) continue;
      int jx = f.x + d.dx, jy = f.y + d.dy;
      int lx = f.x + 2 * d.dx, ly = f.y + 2 * d.dy;
      if (!rules::onBoard(jx, jy) || !rules::onBoard(lx, ly)) continue;
      if (board[jx][jy] != 0 && board[lx][ly] == 0) {
        out.push_back({lx, ly});
        board[lx][ly] = 5;
      }
    }
    if (board[f.x][f.y] == 5) board[f.x][f.y] = 6;
    if (!findCode(board, 5, f)) break;
  }
  for (auto& column : board)
    for (int& v : column)
      if (v == 6) v = 0;
  return out;
}

bool Movescript::forcedCupStuck(int seat) {
  bool forced = false;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (SetBoardscript::board[x][y] == seat + 10) {
        forced = true;
        if (!targets(SetBoardscript::board, {x, y}, seat).empty()) return false;
      }
  return forced;
}

void Movescript::onPointerDown() {
  if (pause) return;
  auto& board = SetBoardscript::board;
  const int turn = turnscript::turn;
  // A selection always clears its marks; this clears any a broken one left behind.
  bool forced = false;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      if (board[x][y] == 5 || board[x][y] == 6) board[x][y] = 0;
      if (board[x][y] == turn + 10) forced = true;
    }
  Engine& e = engine();
  test = e.find("blue(Clone)");
  if (test) return;  // one selection at a time

  const Vec3 at = gameObject()->position();
  const Cell c = rules::positionToCell(at);
  // While the seat has a revealed cup, that cup is the only one it may select.
  if (forced && board[c.x][c.y] != turn + 10) return;
  if (board[c.x][c.y] == 7) return;  // locked for good

  gameObject()->setTag("clicked");
  e.instantiate(blue, {at.x, at.y, 0});
  for (Cell t : targets(board, c, turn)) e.instantiate(green, rules::cellToPosition(t, 0));
}

void Movescript::resetStatics() { pause = true; }

}  // namespace wc
