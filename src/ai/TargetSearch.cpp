/*
 * Runs the shared reach search over a seat's layer, either marking the cells in place or listing
 * them from a copy.
 */
#include "ai/TargetSearch.h"

#include <algorithm>

namespace wc::ai {

void markReachable(Grid& layer, int seat, int sx, int sy, rules::ReachTree* tree) {
  rules::searchReach(layer, seat, {sx, sy}, {kLanding, kReachable, true}, tree, nullptr);
}

std::vector<Cell> reachableCells(const Grid& layer, int seat, int sx, int sy) {
  int copy[8][8];
  std::copy(&layer[0][0], &layer[0][0] + 64, &copy[0][0]);
  markReachable(copy, seat, sx, sy);
  std::vector<Cell> out;
  // Cells already marked in the given layer are left out of the list.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (copy[x][y] == kReachable && layer[x][y] != kReachable) out.push_back({x, y});
  return out;
}

}  // namespace wc::ai
