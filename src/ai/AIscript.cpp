/*
 * Picks and plays a computer seat's move from what that seat believes about the board, then lets
 * computer seats challenge a move. AI() works on the seat's own layer in ai_board, leaves its pick
 * in the static move array and applies it to the true board, the scene and the lost_turn record.
 * AI_check() later reads that record together with the turn, so both must still describe the same
 * move when it runs. Seats count from 1, while layers and difficulty are indexed from 0.
 */
#include "ai/AIscript.h"

#include "ai/MemoryUpkeep.h"
#include "ai/TargetSearch.h"
#include "core/BoardRules.h"
#include "core/Seats.h"
#include "core/SetBoardscript.h"
#include "core/greenscript.h"
#include "core/turnscript.h"
#include "menus/Settingsscript.h"

namespace wc {

namespace {

using Layer = int[8][8];

int draw() { return engine().randomRange(0, 100); }

// The coordinate on the seat's axis of advance: rows for seats 1 and 3, columns otherwise.
int onAxis(int seat, int x, int y) { return (seat == 1 || seat == 3) ? y : x; }

// Level 1 ranks by how near the target lies to the goal line, the other levels by distance covered
// along the axis. For seat 1 at level 2, a move from row 5 to row 1 (4) beats a best from row 6 to
// row 4 (2). A full tie is taken only on a draw of 76 or more.
bool takesCandidate(int seat, int level, const int (&best)[5], int sx, int sy, int tx, int ty, int r) {
  // Coordinates run from 0 to 7, so 10 marks that no candidate is held yet and the rest of the
  // array must not be compared.
  if (best[0] == 10) return true;
  const int v = onAxis(seat, tx, ty), u = onAxis(seat, sx, sy);
  const int bv = onAxis(seat, best[2], best[3]), bu = onAxis(seat, best[0], best[1]);
  if (level == 1) {
    const bool nearer = (seat == 1 || seat == 2) ? v < bv : v > bv;
    return nearer || (v == bv && r >= 76);
  }
  const int a = v > u ? v - u : u - v;
  const int b = bv > bu ? bv - bu : bu - bv;
  return a > b || (a == b && v < bv) || (a == b && v == bv && r >= 76);
}

// A sideways move along the line just before the goal line is worth it only towards a
// free goal cell further along, or away from the near end of the line.
struct Sideways {
  bool applies = false;
  bool passes = false;
};

// For seat 1, a move from (2,1) to (4,1) passes if layer[5][0] or layer[6][0] is 0. Moving the
// other way, it passes only while the target coordinate is at least 2. Corners are left out, so a
// target at 6 finds nothing further along.
Sideways nearGoalSideways(const Layer& layer, int seat, int sx, int sy, int tx, int ty) {
  Sideways out;
  // Along the line: a = source, t = target coordinate; the goal cell for coordinate c.
  int along_s = 0, along_t = 0;
  auto goalFree = [&](int c) {
    switch (seat) {
      case 1: return layer[c][0] == 0;
      case 2: return layer[0][c] == 0;
      case 3: return layer[c][7] == 0;
      default: return layer[7][c] == 0;
    }
  };
  switch (seat) {
    case 1: out.applies = sy == 1 && ty == 1; break;
    case 2: out.applies = sx == 1 && tx == 1; break;
    case 3: out.applies = sy == 6 && ty == 6; break;
    case 4: out.applies = sx == 6 && tx == 6; break;
    default: return out;
  }
  if (!out.applies) return out;
  const bool rows = seat == 1 || seat == 3;
  along_s = rows ? sx : sy;
  along_t = rows ? tx : ty;
  if (along_t > along_s) {
    for (int c = along_t + 1; c <= 6; ++c)
      if (goalFree(c)) out.passes = true;
  } else if (along_t < along_s) {
    out.passes = along_t >= 2;
  }
  return out;
}

}  // namespace

void AIscript::AI() {
  const int s = turnscript::turn;
  bool forced = false;
  if (s < 1 || s > 4) {
    // With no valid seat the 10s make carryOut skip the board, yet the wait object is still
    // created.
    for (int i = 0; i < 4; ++i) move[i] = 10;
  } else {
    Layer& layer = SetBoardscript::ai_board[s - 1];
    const int level = Settingsscript::difficulty[s - 1];
    ai::certaintyReset(layer, Settingsscript::cups);
    forced = ai::holdsRevealedCup(layer);
    if (!forced) ai::mixUp(layer, level);
    chooseMove(layer, s, level, forced);
  }
  carryOut(s, forced);
}

// Uses the layer as scratch space: each source's reachable marks are consumed and cleared before
// the next source is searched.
void AIscript::chooseMove(int (&layer)[8][8], int s, int level, bool forced) {
  for (int i = 0; i < 4; ++i) move[i] = 10;
  for (int sy = 0; sy < 8; ++sy)
    for (int sx = 0; sx < 8; ++sx) {
      const int v = layer[sx][sy];
      if (!(v == 15 || (!forced && v >= 1 && v <= 3))) continue;
      ai::markReachable(layer, s, sx, sy);
      for (int ty = 0; ty < 8; ++ty)
        for (int tx = 0; tx < 8; ++tx) {
          if (layer[tx][ty] != ai::kReachable) continue;
          // The knowledge transfer can clear a corner; the search may then reach it.
          if (rules::isCorner(tx, ty)) {
            layer[tx][ty] = 9;
            continue;
          }
          // Drawn for each reachable target outside the corners, whether or not a tie needs it, so
          // the ranking does not alter how many numbers are used.
          const int r = draw();
          if (takesCandidate(s, level, move, sx, sy, tx, ty, r)) {
            Sideways side = nearGoalSideways(layer, s, sx, sy, tx, ty);
            if (!side.applies || side.passes) {
              move[0] = sx;
              move[1] = sy;
              move[2] = tx;
              move[3] = ty;
            }
          }
          // A mark left here would be taken for a reachable target of the next source.
          layer[tx][ty] = 0;
        }
    }
}

void AIscript::carryOut(int s, bool forced) {
  Engine& e = engine();
  auto& truth = SetBoardscript::board;
  auto& record = greenscript::lost_turn;
  bool goal = false;
  bool revealedMove = false;
  if (move[1] != 10) {
    const Cell src{move[0], move[1]}, tgt{move[2], move[3]};
    const Vec3 from = rules::cellToPosition(src, 5), to = rules::cellToPosition(tgt, 5);
    const int layout = Settingsscript::board_setup;

    old_peice = e.findWithTag("color");
    // Compares x and y only, because discs are placed at depth 0 while this position is built with
    // 5.
    for (GameObject* disc : old_peice)
      if (disc->position().x == from.x && disc->position().y == from.y) e.destroy(disc);
    record[1] = src.x;
    record[2] = src.y;
    if (forced) {
      // Drops the 10 that goalMove added on the reveal: a 13 becomes 3 again once seat 3 moves its
      // cup.
      truth[src.x][src.y] = s;
    } else if (truth[src.x][src.y] > 10) {
      // Another seat's revealed cup, taken for own after a mix-up: moving it ends the
      // reveal as a person's move does, so its owner is no longer forced to move it.
      revealedMove = true;
      truth[src.x][src.y] -= 10;
      const int owner = truth[src.x][src.y];
      if (owner >= 1 && owner <= 4 && SetBoardscript::ai_board[owner - 1][src.x][src.y] == 15)
        SetBoardscript::ai_board[owner - 1][src.x][src.y] = 1;
    }
    // Read after any reveal is undone, so a cup stored as 12 travels and is recorded as 2.
    const int code = truth[src.x][src.y];
    truth[src.x][src.y] = 0;
    truth[tgt.x][tgt.y] = code;
    record[3] = tgt.x;
    record[4] = tgt.y;
    record[5] = code;
    record[6] = s;

    old_peice = e.findWithTag("unclicked");
    for (GameObject* cup : old_peice) {
      if (cup->position().x != from.x || cup->position().y != from.y) continue;
      cup->setPosition({to.x, to.y, 5});
      Layer& own = SetBoardscript::ai_board[s - 1];
      // The belief moves with its certainty, so a 3 stays a 3, while a revealed cup becomes a
      // certain 1. The source must be read before it is cleared.
      own[tgt.x][tgt.y] = forced ? 1 : own[src.x][src.y];
      own[src.x][src.y] = 0;
      break;
    }

    if (auto colour = seats::seatColor(code, layout); colour && color_center)
      if (auto* r = color_center->get<SpriteRenderer>()) r->setColor(Color::from32(*colour));

    goal = rules::inGoalLine(s, tgt.x, tgt.y);
    if (goal) goalMove(s, code, src, tgt);
    turnscript::advanced = false;
    // Closing the move here makes AI_check pass over it.
    turnscript::move_open = !goal && !revealedMove;
  }
  // A goal move's countdown stays skipped, and so does a move that ended a reveal.
  if (!goal) SetBoardscript::skip = revealedMove;
  e.instantiate(Move_wait, {0, 175, 0});
}

// All four layers learn the result. A seat's own cup becomes 7 everywhere. Another seat's cup is
// revealed: if seat 1 brings in cup 3, the true cell becomes 13, the layers get 5, and seat 3's
// layer gets 15, which chooseMove accepts as a source even when forced.
void AIscript::goalMove(int s, int code, Cell src, Cell tgt) {
  Engine& e = engine();
  auto& truth = SetBoardscript::board;
  auto& layers = SetBoardscript::ai_board;
  SetBoardscript::skip = true;
  if (SetBoardscript::button_challenge) SetBoardscript::button_challenge->setActive(false);
  const Vec3 at = rules::cellToPosition(tgt, 0);
  e.instantiate(color_center, at);
  if (code == s) {
    for (int i = 0; i < 4; ++i) {
      layers[i][src.x][src.y] = 0;
      layers[i][tgt.x][tgt.y] = 7;
    }
    truth[tgt.x][tgt.y] = 7;
    // Tested after the 7 is written, so the cup just brought in is on the board being checked.
    if (rules::hasWon(truth, s, Settingsscript::cups, Settingsscript::board_setup)) turnscript::won = true;
  } else {
    for (int i = 0; i < 4; ++i) {
      layers[i][src.x][src.y] = 0;
      layers[i][tgt.x][tgt.y] = 5;
    }
    // Must follow the loop, which would otherwise overwrite the owner's 15 with 5.
    if (code >= 1 && code <= 4) layers[code - 1][tgt.x][tgt.y] = 15;
    truth[tgt.x][tgt.y] += 10;
  }
}

// AI_challage is 0 both for seat 1 and for nobody, so it means something only while call is true.
void AIscript::AI_check() {
  AI_challage = 0;
  call = false;
  // Only a move still open to challenge is examined: not a goal move, not a move that
  // ended a reveal, not a move a verdict has already ruled on.
  if (turnscript::move_open) {
    const int sx = greenscript::lost_turn[1], sy = greenscript::lost_turn[2];
    const int mover = turnscript::turn;
    for (int i = 0; i < 4; ++i) {
      // The mover's number is already the index of the seat after it: mover 3 gives 3, 0, 1, 2,
      // that is seats 4, 1, 2 and finally 3 itself.
      int b = mover + i;
      if (b >= 4) b -= 4;
      // With board_setup 2, seats 1 and 2 face seats 3 and 4, and only the side opposite the mover
      // is examined.
      const bool otherSide = (mover <= 2) ? b + 1 >= 3 : b + 1 <= 2;
      const bool examined = (Settingsscript::board_setup != 2 || otherSide) && b >= 0 && b < 4 &&
                            Settingsscript::difficulty[b] > 0 && rules::onBoard(sx, sy);
      if (examined) decide(b, sx, sy);
      // The first seat to call ends the search, so at most one challenge is raised per check.
      if (call) {
        AI_challage = b;
        if (GameObject* o = engine().find("SetBoard script"))
          if (auto* sb = o->get<SetBoardscript>()) sb->move_challenge();
        break;
      }
    }
  }
  AI_checked = true;
}

// Only beliefs 1 to 3 matter. The reference makes doubt last: a 2 that level 1 lets pass becomes
// 3, and a 3 becomes 4, which chooseMove no longer treats as the seat's own cup.
void AIscript::decide(int b, int sx, int sy) {
  int& v = SetBoardscript::ai_board[b][sx][sy];
  const int d = Settingsscript::difficulty[b];
  if (v == 1) {
    if (d == 1) call = draw() >= 51;
    else if (d == 2 || d == 3) call = true;
  } else if (v == 2) {
    if (d == 1) {
      call = draw() >= 51;
      if (!call) v += 1;
    } else if (d == 2) {
      call = true;
    } else if (d == 3) {
      call = draw() >= 51;
    }
  } else if (v == 3) {
    v += 1;
  }
}

void AIscript::resetStatics() {
  // Zero is a real coordinate, not the mark for no move; AI() refills the four coordinates before
  // carryOut reads them.
  for (int& v : move) v = 0;
  call = false;
  AI_challage = 0;
  AI_checked = false;
}

}  // namespace wc
