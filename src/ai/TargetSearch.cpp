#include "ai/TargetSearch.h"

#include <algorithm>

namespace wc::ai {

int directionsOf(int seat, Step (&out)[5]) {
  if (seat < 1 || seat > 4) return 0;
  int n = 0;
  if (seat == 1 || seat == 4) out[n++] = {1, -1};
  if (seat == 3 || seat == 4) out[n++] = {1, 1};
  if (seat == 1 || seat == 2) out[n++] = {-1, -1};
  if (seat == 2 || seat == 3) out[n++] = {-1, 1};
  if (seat != 3) out[n++] = {0, -1};
  if (seat != 1) out[n++] = {0, 1};
  if (seat != 2) out[n++] = {1, 0};
  if (seat != 4) out[n++] = {-1, 0};
  return n;
}

namespace {

// The first cell holding v in scan order, row by row from y = 0.
bool firstHolding(const int (&layer)[8][8], int v, int& x, int& y) {
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      if (layer[col][row] == v) {
        x = col;
        y = row;
        return true;
      }
  return false;
}

}  // namespace

void markReachable(int (&layer)[8][8], int seat, int sx, int sy) {
  Step dirs[5];
  const int n = directionsOf(seat, dirs);
  for (int i = 0; i < n; ++i) {
    const int x = sx + dirs[i].dx, y = sy + dirs[i].dy;
    if (rules::onBoard(x, y) && layer[x][y] == 0) layer[x][y] = kReachable;
  }
  int fx = sx, fy = sy;
  for (;;) {
    for (int i = 0; i < n; ++i) {
      const int jx = fx + dirs[i].dx, jy = fy + dirs[i].dy;
      const int lx = fx + 2 * dirs[i].dx, ly = fy + 2 * dirs[i].dy;
      if (!rules::onBoard(jx, jy) || !rules::onBoard(lx, ly)) continue;
      const int jumped = layer[jx][jy];
      if (jumped != 0 && jumped != 9 && jumped != kReachable && layer[lx][ly] == 0) layer[lx][ly] = kLanding;
    }
    if (layer[fx][fy] == kLanding) layer[fx][fy] = kReachable;
    if (!firstHolding(layer, kLanding, fx, fy)) break;
  }
}

std::vector<Cell> reachableCells(const int (&layer)[8][8], int seat, int sx, int sy) {
  int copy[8][8];
  std::copy(&layer[0][0], &layer[0][0] + 64, &copy[0][0]);
  markReachable(copy, seat, sx, sy);
  std::vector<Cell> out;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (copy[x][y] == kReachable && layer[x][y] != kReachable) out.push_back({x, y});
  return out;
}

}  // namespace wc::ai
