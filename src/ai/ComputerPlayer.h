#pragma once
// The computer player: the move of a computer seat, and a computer seat's look at the last
// move to decide whether it challenges. It decides from the seat's view alone: its own
// knowledge layer, its level, the options and the last move as everyone saw it, never the
// board's hidden truth. Carrying the decision out is the turn's business.
#include <optional>

#include "core/Draws.h"
#include "core/Match.h"

namespace wc::ai {

// A move as every seat saw it: where from, where to, who moved. Whose cup it was is not public.
struct PublicMove {
  Cell from, to;
  int mover = 0;
};

// The code of every hidden cup in the public picture of the board: all cups look alike.
inline constexpr int kHiddenCup = 8;

// What one computer seat may know when it decides. Its memory upkeep changes its layer.
struct SeatView {
  int seat = 0;
  int level = 0;  // 1 Easy, 2 Normal, 3 Hard, 4 Expert
  const MatchOptions& options;
  Grid& layer;
  PublicMove lastMove;
  // What every seat sees, for the Expert (the other levels decide from the above alone):
  // the board with every hidden cup as kHiddenCup and locked and revealed cups as they are
  // (a revealed cup's disc shows its owner), the turns each seat still sits out, the cups
  // each seat has not locked yet, and its own reading of the play so far.
  const Grid* seen = nullptr;
  const int* turnsToSitOut = nullptr;  // [seat]
  int cupsLeft[kSeats + 1] = {};
  CupBeliefs* beliefs = nullptr;
};

struct Choice {
  std::optional<PlannedMove> move;  // none when it finds no move
  bool forcedCup = false;           // it holds its own revealed cup, and moves that
};
// The certainty reset, the memory decay (outside forced-cup mode), then the search and the
// ranking over the seat's own layer; the Expert's look ahead instead (ExpertPlayer.h).
Choice chooseMove(SeatView& view, Draws& draws);

// The seat's decision about the cup at the last move's source: true when it challenges. A
// seat that may not challenge (the mover's partner) only doubts.
bool decideChallenge(SeatView& view, bool mayChallenge, Draws& draws);

}  // namespace wc::ai
