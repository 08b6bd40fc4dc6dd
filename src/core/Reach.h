#pragma once
// Where a cup can go: one step onto an empty cell, or a chain of jumps, each over one
// occupied cell onto the empty cell behind it, all in the seat's forward directions.
// People search the board itself, computers their own knowledge layer, with the same rule.
#include <vector>

#include "core/BoardRules.h"

namespace wc::rules {

// The marks a search writes into the grid while it runs (cells it found are 0 before).
struct ReachMarks {
  int landing;   // a landing not yet searched from
  int searched;  // a landing searched from; also written on single steps when `markSteps`
  bool markSteps;
};

// How the search reached each cell it found: the cell it came from (the first way found),
// so the path of a move through every landing of its chain can be drawn.
struct ReachTree {
  Cell from;
  Cell via[8][8] = {};
  bool reached[8][8] = {};
  void note(Cell c, Cell came) {
    if (reached[c.x][c.y]) return;
    reached[c.x][c.y] = true;
    via[c.x][c.y] = came;
  }
  // `from`, every landing on the way, then `to`; just the two ends for a cell not found.
  std::vector<Cell> pathTo(Cell to) const;
};

// Searches from `from` for `seat`: single steps first, then the landings of the jump
// chain, searching on from the first unsearched landing in scan order (row by row from
// the bottom). A jump passes over any cell that holds something other than empty or one of
// the search's own marks (which stand on empty cells). Every cell found is added to `found`
// in that order (a cell reached by a step and again by a jump twice), and `tree`, started
// afresh from `from`, notes how each was reached; either may be left out. The marks stay in
// the grid for the caller.
//
// Landings lie an even number of cells from `from` on both axes and every jumped cell an odd
// number on one, so a jumped cell is never a landing, and it is a step target only when it
// was empty; a jump over a corner lands off the board. People and computers therefore find
// the same cells on the same picture of the board.
void searchReach(Grid& grid, int seat, Cell from, ReachMarks marks, ReachTree* tree, std::vector<Cell>* found);

// The cells a cup on `from` may reach on the board when `seat` moves it, in the order
// their markers are made, and how each was reached when `tree` is given. The search marks
// are cleared again before it returns.
std::vector<Cell> personTargets(Grid& board, Cell from, int seat, ReachTree* tree = nullptr);

}  // namespace wc::rules
