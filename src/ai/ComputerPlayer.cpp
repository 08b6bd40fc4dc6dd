#include "ai/ComputerPlayer.h"

#include "ai/MemoryUpkeep.h"
#include "ai/TargetSearch.h"
#include "core/MatchRules.h"
#include "core/MatchSetup.h"
#include "core/MoveScene.h"
#include "core/MoveShow.h"

namespace wc {

namespace {

int draw() { return engine().randomRange(0, 100); }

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

// A sideways move along the line just before the goal line is worth it only towards a
// free goal cell further along, or away from the near end of the line.
bool sidewaysNearGoalPays(const Grid& layer, int seat, Cell s, Cell t) {
  const rules::SeatGeometry& g = rules::kSeatGeometry[seat];
  const int beforeGoal = g.goalLine == 0 ? 1 : 6;
  if (rules::across(g, s.x, s.y) != beforeGoal || rules::across(g, t.x, t.y) != beforeGoal) return true;
  const int from = rules::along(g, s.x, s.y), to = rules::along(g, t.x, t.y);
  if (to > from) {
    for (int c = to + 1; c <= 6; ++c) {
      const Cell goal = rules::onLine(g, g.goalLine, c);
      if (layer[goal.x][goal.y] == knowledge::kEmpty) return true;
    }
    return false;
  }
  if (to < from) return to >= 2;
  return false;
}

}  // namespace

void ComputerPlayer::playTurn() {
  const int s = match_.seatToMove;
  bool forced = false;
  if (!isSeat(s)) {
    match_.plannedMove.reset();
  } else {
    Grid& layer = match_.knowledge[s];
    const int level = options_.seatLevel[s];
    ai::certaintyReset(layer, options_.cups);
    forced = ai::holdsRevealedCup(layer);
    if (!forced) ai::mixUp(layer, level);
    chooseMove(layer, s, level, forced);
  }
  carryOut(s, forced);
}

void ComputerPlayer::chooseMove(Grid& layer, int s, int level, bool forced) {
  std::optional<PlannedMove>& best = match_.plannedMove;
  best.reset();
  for (int sy = 0; sy < 8; ++sy)
    for (int sx = 0; sx < 8; ++sx) {
      const int v = layer[sx][sy];
      // A seat holding its revealed cup must move it; otherwise any cup it takes for its own.
      if (!(v == knowledge::kRevealedOwn || (!forced && v >= knowledge::kOwn && v <= knowledge::kUnsure))) continue;
      rules::ReachTree tree;
      ai::markReachable(layer, s, sx, sy, &tree);
      for (int ty = 0; ty < 8; ++ty)
        for (int tx = 0; tx < 8; ++tx) {
          if (layer[tx][ty] != ai::kReachable) continue;
          // The knowledge transfer can clear a corner; the search may then reach it.
          if (rules::isCorner(tx, ty)) {
            layer[tx][ty] = knowledge::kCorner;
            continue;
          }
          const int r = draw();
          const Cell from{sx, sy}, to{tx, ty};
          if (takesCandidate(s, level, best, from, to, r) && sidewaysNearGoalPays(layer, s, from, to))
            best = PlannedMove{from, to, tree.pathTo(to)};
          layer[tx][ty] = knowledge::kEmpty;
        }
    }
}

void ComputerPlayer::carryOut(int s, bool forced) {
  Engine& e = engine();
  if (const std::optional<PlannedMove>& planned = match_.plannedMove) {
    const Vec3 from = rules::cellToPosition(planned->from, 5), to = rules::cellToPosition(planned->to, 5);
    movescene::removeDiscsAt(e, from);
    GameObject* cup = movescene::cupAt(e, from);

    rules::MoveRequest move;
    move.seat = s;
    move.from = planned->from;
    move.to = planned->to;
    move.byComputer = true;
    move.forcedCup = forced;
    move.memoryFollowsCup = cup != nullptr;
    const rules::MoveOutcome done = rules::carryOutMove(match_, options_, move);

    if (cup) cup->setPosition({to.x, to.y, 5});
    GameObject* disc = movescene::showOutcome(e, options_, done, rules::cellToPosition(planned->to, 0), discTemplate,
                                              setup ? setup->challengeButton : nullptr);
    if (show) show->moved(cup, disc, planned->path, planned->from, planned->to, s);
  } else {
    match_.skipCountdown = false;
    rules::passWithoutMove(match_, options_);
  }
  e.instantiate(waitTemplate, {0, 175, 0});
}

void ComputerPlayer::considerChallenge() {
  match_.challengerSeat = 0;
  match_.computerChallenges = false;
  // Only a move still open to challenge is examined: not a goal move, not a move that
  // ended a reveal, not a move a verdict has already ruled on.
  if (match_.moveOpen) {
    const Cell source = match_.lastMove.from;
    const int mover = match_.seatToMove;
    // The three seats after the mover in turn order, then the mover's own.
    for (int i = 0; i < kSeats; ++i) {
      int seat = mover + i + 1;
      if (seat > kSeats) seat -= kSeats;
      const bool otherSide = mover <= 2 ? seat >= 3 : seat <= 2;
      const bool computer = isSeat(seat) && options_.seatLevel[seat] > 0 && rules::onBoard(source.x, source.y);
      // In the two teams the mover's partner never challenges it, but it still doubts a
      // cup of doubtful owner that its partner moves: two partners that each take one cup
      // for their own would otherwise ferry it back and forth for ever.
      const bool mayChallenge = options_.layout != 2 || otherSide;
      if (computer && (mayChallenge || seat != mover)) decideChallenge(seat, source, mayChallenge);
      if (match_.computerChallenges) {
        match_.challengerSeat = seat;
        break;
      }
    }
  }
  match_.challengeChecked = true;
}

void ComputerPlayer::decideChallenge(int seat, Cell source, bool mayChallenge) {
  int& v = match_.knowledge[seat][source.x][source.y];
  const int d = options_.seatLevel[seat];
  bool& challenges = match_.computerChallenges;
  if (v == knowledge::kUnsure) {
    v += 1;
  } else if (!mayChallenge) {
    return;
  } else if (v == knowledge::kOwn) {
    // It believes the cup is its own, so the mover took somebody else's.
    if (d == 1)
      challenges = draw() >= 51;
    else if (d == 2 || d == 3)
      challenges = true;
  } else if (v == knowledge::kDoubted) {
    if (d == 1) {
      challenges = draw() >= 51;
      if (!challenges) v += 1;
    } else if (d == 2) {
      challenges = true;
    } else if (d == 3) {
      challenges = draw() >= 51;
    }
  }
}

}  // namespace wc
