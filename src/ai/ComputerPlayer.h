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

// What one computer seat may know when it decides. Its memory upkeep changes its layer.
struct SeatView {
  int seat = 0;
  int level = 0;  // 1 Easy, 2 Normal, 3 Hard
  const MatchOptions& options;
  Grid& layer;
  PublicMove lastMove;
};

struct Choice {
  std::optional<PlannedMove> move;  // none when it finds no move
  bool forcedCup = false;           // it holds its own revealed cup, and moves that
};
// The certainty reset, the memory decay (outside forced-cup mode), then the search and the
// ranking over the seat's own layer.
Choice chooseMove(SeatView& view, Draws& draws);

// The seat's decision about the cup at the last move's source: true when it challenges. A
// seat that may not challenge (the mover's partner) only doubts.
bool decideChallenge(SeatView& view, bool mayChallenge, Draws& draws);

}  // namespace wc::ai
