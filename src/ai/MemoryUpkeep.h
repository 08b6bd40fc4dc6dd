#pragma once
// How a computer seat's memory of its own cups changes at the start of its move.
#include "core/Draws.h"
#include "core/Match.h"

namespace wc::ai {

// While every one of the seat's cups is held as surely its own (as many 1s as it has
// cups for the `cups` option), its doubts about other cups are dropped: every 2 or more
// becomes 5 again, except locked cups (7), corners (9) and its revealed cup (15).
void certaintyReset(Grid& layer, CupCount cups);

// Whether the seat holds its own cup revealed in another seat's goal line (15).
bool holdsRevealedCup(const Grid& layer);

// Memory decay, with one draw per neighbour of another or doubtful owner
// (3 to 6) of a cup held as own (1 or 2), the neighbours in the order of the directions.
// On a draw of 95 (Hard), 90 (Normal) or 80 (Easy) or more the two are mixed up: the own
// cup's value rises by one and the neighbour becomes 3. Only the inner 6 by 6 cells take part.
void decayMemory(Grid& layer, int level, Draws& draws);

}  // namespace wc::ai
