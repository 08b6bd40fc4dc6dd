#pragma once
// Where a cup can go: one step onto an empty cell, or a chain of jumps, each over one
// occupied cell onto the empty cell behind it, all in the seat's forward directions.
// People search the board itself, computers their own knowledge layer; the one real
// difference is what a jump may pass over, given as a predicate.
#include <type_traits>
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
  std::vector<Cell> pathTo(Cell to) const {
    std::vector<Cell> back{to};
    Cell at = to;
    while (!(at.x == from.x && at.y == from.y) && onBoard(at.x, at.y) && reached[at.x][at.y] && back.size() <= 64) {
      at = via[at.x][at.y];
      back.push_back(at);
    }
    if (!(at.x == from.x && at.y == from.y)) back = {to, from};
    return {back.rbegin(), back.rend()};
  }
};

// Searches from `from` for `seat`: single steps first, then the landings of the jump
// chain, searching on from the first unsearched landing in scan order (row by row from
// the bottom). Every cell found is passed to `found` in that order; a cell reached by a
// step and again by a jump is passed twice; `found` may also take the cell it was reached
// from. The marks stay in the grid for the caller.
template <class PassOver, class Found>
void searchReach(Grid& grid, int seat, Cell from, ReachMarks marks, PassOver mayPassOver, Found foundAt) {
  if (!isSeat(seat)) return;
  auto found = [&](Cell c, Cell came) {
    if constexpr (std::is_invocable_v<Found, Cell, Cell>)
      foundAt(c, came);
    else
      foundAt(c);
  };
  const SeatGeometry& g = kSeatGeometry[seat];
  for (Direction d : g.forward) {
    const int x = from.x + d.dx, y = from.y + d.dy;
    if (!onBoard(x, y) || grid[x][y] != cellcode::kEmpty) continue;
    found(Cell{x, y}, from);
    if (marks.markSteps) grid[x][y] = marks.searched;
  }
  Cell f = from;
  for (;;) {
    for (Direction d : g.forward) {
      const int jx = f.x + d.dx, jy = f.y + d.dy;
      const int lx = f.x + 2 * d.dx, ly = f.y + 2 * d.dy;
      if (!onBoard(jx, jy) || !onBoard(lx, ly)) continue;
      if (mayPassOver(grid[jx][jy]) && grid[lx][ly] == cellcode::kEmpty) {
        found(Cell{lx, ly}, f);
        grid[lx][ly] = marks.landing;
      }
    }
    if (grid[f.x][f.y] == marks.landing) grid[f.x][f.y] = marks.searched;
    bool more = false;
    for (int y = 0; y < 8 && !more; ++y)
      for (int x = 0; x < 8 && !more; ++x)
        if (grid[x][y] == marks.landing) {
          f = {x, y};
          more = true;
        }
    if (!more) break;
  }
}

// A person's jump passes any occupied cell of the board, corners and search marks too.
inline bool personMayPassOver(int code) { return code != cellcode::kEmpty; }

// The cells a cup on `from` may reach on the board when `seat` moves it, in the order
// their markers are made, and how each was reached when `tree` is given. The search marks
// are cleared again before it returns.
inline std::vector<Cell> personTargets(Grid& board, Cell from, int seat, ReachTree* tree = nullptr) {
  std::vector<Cell> out;
  if (tree) *tree = ReachTree{from};
  searchReach(board, seat, from, {cellcode::kLandingMark, cellcode::kSearchedMark, false}, personMayPassOver,
              [&](Cell c, Cell came) {
                out.push_back(c);
                if (tree) tree->note(c, came);
              });
  for (auto& column : board)
    for (int& v : column)
      if (v == cellcode::kSearchedMark) v = cellcode::kEmpty;
  return out;
}

}  // namespace wc::rules
