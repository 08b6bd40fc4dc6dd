#include "ai/ComputerPlayer.h"

#include "ai/ExpertPlayer.h"
#include "ai/MemoryUpkeep.h"
#include "ai/TargetSearch.h"

namespace wc::ai {

namespace {

// Whether a move from s to t is taken over the best one so far.
bool takesCandidate(int seat, int level, const std::optional<PlannedMove>& best, Cell s, Cell t, int r) {
  if (!best) return true;
  const rules::SeatGeometry& g = rules::kSeatGeometry[seat];
  const int v = rules::across(g, t.x, t.y), u = rules::across(g, s.x, s.y);
  const int bv = rules::across(g, best->to.x, best->to.y), bu = rules::across(g, best->from.x, best->from.y);
  if (level == 1) {
    // Easy: the target nearest the goal line.
    const bool nearer = g.goalLine == 0 ? v < bv : v > bv;
    return nearer || (v == bv && r >= 76);
  }
  // The others: the longest advance.
  const int a = v > u ? v - u : u - v;
  const int b = bv > bu ? bv - bu : bu - bv;
  return a > b || (a == b && v < bv) || (a == b && v == bv && r >= 76);
}

// The search from every cup the seat takes for its own, and the ranking of every cell found.
// The way to the best cell is worked out once, from the search that found it.
std::optional<PlannedMove> bestMove(Grid& layer, int s, int level, bool forced, Draws& draws) {
  std::optional<PlannedMove> best;
  rules::ReachTree tree, bestTree;
  for (int sy = 0; sy < 8; ++sy)
    for (int sx = 0; sx < 8; ++sx) {
      const int v = layer[sx][sy];
      // A seat holding its revealed cup must move it; otherwise any cup it takes for its own.
      if (!(v == knowledge::kRevealedOwn || (!forced && v >= knowledge::kOwn && v <= knowledge::kUnsure))) continue;
      markReachable(layer, s, sx, sy, &tree);
      bool tookHere = false;
      for (int ty = 0; ty < 8; ++ty)
        for (int tx = 0; tx < 8; ++tx) {
          if (layer[tx][ty] != kReachable) continue;
          // The knowledge transfer can clear a corner; the search may then reach it.
          if (rules::isCorner(tx, ty)) {
            layer[tx][ty] = knowledge::kCorner;
            continue;
          }
          const int r = draws.draw();
          const Cell from{sx, sy}, to{tx, ty};
          if (takesCandidate(s, level, best, from, to, r) &&
              sidewaysNearGoalPays(s, from, to, [&layer](Cell c) { return layer[c.x][c.y] == knowledge::kEmpty; })) {
            if (best) {
              best->from = from;
              best->to = to;
            } else {
              best = PlannedMove{from, to, {}};
            }
            tookHere = true;
          }
          layer[tx][ty] = knowledge::kEmpty;
        }
      if (tookHere) bestTree = tree;
    }
  if (best) best->path = bestTree.pathTo(best->to);
  return best;
}

}  // namespace

Choice chooseMove(SeatView& view, Draws& draws) {
  Choice out;
  if (!isSeat(view.seat)) return out;
  if (view.level == kExpert) return expertMove(view, draws);
  certaintyReset(view.layer, view.options.cups);
  out.forcedCup = holdsRevealedCup(view.layer);
  if (!out.forcedCup) decayMemory(view.layer, view.level, draws);
  out.move = bestMove(view.layer, view.seat, view.level, out.forcedCup, draws);
  return out;
}

bool decideChallenge(SeatView& view, bool mayChallenge, Draws& draws) {
  if (view.level == kExpert) return expertChallenges(view, mayChallenge, draws);
  const Cell source = view.lastMove.from;
  int& v = view.layer[source.x][source.y];
  const int d = view.level;
  if (v == knowledge::kUnsure) {
    v += 1;
    return false;
  }
  if (!mayChallenge) return false;
  if (v == knowledge::kOwn) {
    // It believes the cup is its own, so the mover took somebody else's.
    if (d == 1) return draws.draw() >= 51;
    return d == 2 || d == 3;
  }
  if (v == knowledge::kDoubted) {
    if (d == 1) {
      const bool challenges = draws.draw() >= 51;
      if (!challenges) v += 1;
      return challenges;
    }
    if (d == 2) return true;
    if (d == 3) return draws.draw() >= 51;
  }
  return false;
}

}  // namespace wc::ai
