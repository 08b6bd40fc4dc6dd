#pragma once
// The Expert's reading of the public play: for every cup, who is likely to own it and how its
// owner is likely to hold it in its memory. The turn machine tells every Expert seat what
// everybody saw happen (the set-out, a computer seat's turn, a move, a countdown that passed
// without a challenge, a verdict); these functions turn it into the seat's CupBeliefs. Nothing
// here sees the board's hidden codes or another seat's layer.
#include "ai/ComputerPlayer.h"
#include "core/CupBeliefs.h"
#include "core/Match.h"

namespace wc::ai {

// What every seat can tell about how a seat of a level plays (0: a person), from the rules.
struct Habits {
  double slip;       // the chance that a cup it moves is not its own
  double mixUp;      // its memory's chance, per neighbour and turn, to mix a sure own cup up
  double onSure;     // the chance it challenges a move of its own cup that it holds as surely its own
  double onDoubted;  // ... that it holds as its own but doubted
  bool keepsRules;   // Easy, Normal, Hard: a memory and challenges as the rules describe them
};
Habits habitsOf(int level);

// How a cup's owner holds it in its memory: surely its own, doubted once, unsure, given up
// (it no longer moves it); the four chances sum to 1.
struct Hold {
  double p[4] = {1, 0, 0, 0};
};
Hold holdOf(const CupBeliefs& b, Cell c);

// The chance that each seat owns the cup on `c`, in out[1..4]: a cup `self` holds as its own in
// `layer` is its own; any other is spread over the seats in play other than `self` by the
// evidence against each.
void ownerChances(const CupBeliefs& b, const Grid& layer, int self, const MatchOptions& o, Cell c,
                  double out[kSeats + 1]);
// The seat most likely to own it (the lowest number among equals).
int likeliestOwner(const CupBeliefs& b, const Grid& layer, int self, const MatchOptions& o, Cell c);

// The match starts, `seen` its public picture (see kHiddenCup): the cups stand on their start
// lines, so every seat saw whose each is.
void beliefsAtSetOut(CupBeliefs& b, const MatchOptions& o, const Grid& seen);
// Computer seat `seat` is about to choose its move: its memory upkeep may mix its cups up.
void beliefsAtComputerTurn(CupBeliefs& b, const Grid& layer, int self, const MatchOptions& o, const Grid& seen,
                           int seat);
// `mover` moved the cup from `from` to `to`. `shownOwner`: the owner the move showed (a goal
// line's disc, a revealed cup moved on), else 0; `locked`: it was locked there.
void beliefsAfterMove(CupBeliefs& b, const Grid& layer, int self, const MatchOptions& o, Cell from, Cell to, int mover,
                      int shownOwner, bool locked);
// The move to `to` by `mover` stood through its countdown: no seat that could challenge it did.
void beliefsAfterCountdown(CupBeliefs& b, const Grid& layer, int self, const MatchOptions& o, Cell to, int mover);
// A verdict showed that the cup challenged on `ruledAt` is `owner`'s; it now stands on `now`.
void beliefsAfterVerdict(CupBeliefs& b, Cell ruledAt, Cell now, int owner);

}  // namespace wc::ai
