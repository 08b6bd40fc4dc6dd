#pragma once
// Where a cup can go, as one seat's knowledge layer pictures the board.
#include <vector>

#include "core/Reach.h"

namespace wc::ai {

// Search marks written into a layer while a move is chosen.
constexpr int kLanding = 10;    // a jump landing not yet searched from
constexpr int kReachable = 11;  // a cell the searched cup can reach

// Marks kReachable on every cell the cup at (sx, sy) can reach by one step onto an empty
// cell or a chain of jumps over occupied cells, each in one of the seat's directions.
// Leaves no kLanding behind. With `tree`, notes how each cell was reached.
void markReachable(Grid& layer, int seat, int sx, int sy, rules::ReachTree* tree = nullptr);

// The cells markReachable finds, on a copy of the layer, in scan order (row by row).
std::vector<Cell> reachableCells(const Grid& layer, int seat, int sx, int sy);

// Whether a move from s to t is worth it when it goes sideways along the line just before the
// seat's goal line: only towards a goal cell further along that `goalFree(cell)` finds free, or
// away from the near end of the line. Any other move passes.
template <class GoalFree>
bool sidewaysNearGoalPays(int seat, Cell s, Cell t, GoalFree goalFree) {
  const rules::SeatGeometry& g = rules::kSeatGeometry[seat];
  const int beforeGoal = g.goalLine == 0 ? 1 : 6;
  if (rules::across(g, s.x, s.y) != beforeGoal || rules::across(g, t.x, t.y) != beforeGoal) return true;
  const int from = rules::along(g, s.x, s.y), to = rules::along(g, t.x, t.y);
  if (to > from) {
    for (int c = to + 1; c <= 6; ++c)
      if (goalFree(rules::onLine(g, g.goalLine, c))) return true;
    return false;
  }
  if (to < from) return to >= 2;
  return false;
}

}  // namespace wc::ai
