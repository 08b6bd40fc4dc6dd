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

}  // namespace wc::ai
