/*
 * Finds where a cup can go by single steps and chained jumps, with the grid itself as the list of
 * work: each landing is marked, then searched from in turn until no mark is left. The tree notes
 * where each cell was reached from, and pathTo walks those notes back.
 */
#include "core/Reach.h"

namespace wc::rules {

std::vector<Cell> ReachTree::pathTo(Cell to) const {
  std::vector<Cell> back{to};
  Cell at = to;
  while (!(at.x == from.x && at.y == from.y) && onBoard(at.x, at.y) && reached[at.x][at.y] && back.size() <= 64) {
    at = via[at.x][at.y];
    back.push_back(at);
  }
  // A target the walk could not trace back to the start gets the straight way of two cells.
  if (!(at.x == from.x && at.y == from.y)) back = {to, from};
  return {back.rbegin(), back.rend()};
}

void searchReach(Grid& grid, int seat, Cell from, ReachMarks marks, ReachTree* tree, std::vector<Cell>* found) {
  if (tree) *tree = ReachTree{from};
  if (!isSeat(seat)) return;
  auto reached = [&](Cell c, Cell came) {
    if (found) found->push_back(c);
    if (tree) tree->note(c, came);
  };
  const SeatGeometry& g = kSeatGeometry[seat];
  // Marked cells are really empty, so they must not count as cups to jump over.
  auto mayPassOver = [&marks](int v) { return v != cellcode::kEmpty && v != marks.landing && v != marks.searched; };
  for (Direction d : g.forward) {
    const int x = from.x + d.dx, y = from.y + d.dy;
    if (!onBoard(x, y) || grid[x][y] != cellcode::kEmpty) continue;
    reached(Cell{x, y}, from);
    if (marks.markSteps) grid[x][y] = marks.searched;
  }
  Cell f = from;
  for (;;) {
    for (Direction d : g.forward) {
      const int jx = f.x + d.dx, jy = f.y + d.dy;
      const int lx = f.x + 2 * d.dx, ly = f.y + 2 * d.dy;
      if (!onBoard(jx, jy) || !onBoard(lx, ly)) continue;
      if (mayPassOver(grid[jx][jy]) && grid[lx][ly] == cellcode::kEmpty) {
        reached(Cell{lx, ly}, f);
        grid[lx][ly] = marks.landing;
      }
    }
    // The starting cell never holds the landing mark, so its own code stays.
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

std::vector<Cell> personTargets(Grid& board, Cell from, int seat, ReachTree* tree) {
  std::vector<Cell> out;
  searchReach(board, seat, from, {cellcode::kLandingMark, cellcode::kSearchedMark, false}, tree, &out);
  // The search ends only when no landing mark is left, so the searched marks are all there is to
  // clear.
  for (auto& column : board)
    for (int& v : column)
      if (v == cellcode::kSearchedMark) v = cellcode::kEmpty;
  return out;
}

}  // namespace wc::rules
