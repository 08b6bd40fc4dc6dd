#pragma once
// Where a cup can go, as one seat's knowledge layer pictures the board.
#include <vector>

#include "core/BoardRules.h"

namespace wc::ai {

// Search marks written into a layer while a move is chosen.
constexpr int kLanding = 10;    // a jump landing not yet searched from
constexpr int kReachable = 11;  // a cell the searched cup can reach

struct Step {
  int dx, dy;
};

// The directions seat s may move in, in the fixed order every search tries them:
// never backwards or diagonally backwards. Returns how many were written (5, or 0 for a
// seat outside 1 to 4).
int directionsOf(int seat, Step (&out)[5]);

// Marks kReachable on every cell the cup at (sx, sy) can reach by one step onto an empty
// cell or a chain of jumps over occupied cells, each in one of the seat's directions.
// Empty is 0; a jump may pass anything but 0, a corner (9) or a reachable mark. Leaves
// no kLanding behind.
void markReachable(int (&layer)[8][8], int seat, int sx, int sy);

// The cells markReachable finds, on a copy of the layer, in scan order (row by row).
std::vector<Cell> reachableCells(const int (&layer)[8][8], int seat, int sx, int sy);

}  // namespace wc::ai
