#pragma once
// The Expert level: it reads who owns which cup from the public play (its beliefs), looks one
// round ahead (its own move, then the move it expects of each other seat, then how much its next
// move could bring), weighs a move of another's cup by the chance that somebody challenges it,
// and challenges a move when the chance that the cup was not the mover's outweighs the turn a
// failed challenge costs. Ties go by a draw, so no seat is favoured.
#include "ai/ComputerPlayer.h"

namespace wc::ai {

Choice expertMove(SeatView& view, Draws& draws);
bool expertChallenges(SeatView& view, bool mayChallenge, Draws& draws);

}  // namespace wc::ai
