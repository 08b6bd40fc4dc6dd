#pragma once
// The players screen's result, for tests that start a match without it: the four players'
// minds, and the per-seat table the turn flow reads, derived from them for the layout.
#include <array>

#include "core/Seats.h"
#include "scenes/Program.h"

namespace wc::testing {

inline void seatPlayers(MatchLayout layout, const std::array<int, 4>& minds) {
  wc::MatchOptions& o = matchOptions();
  for (int p = 1; p <= kSeats; ++p) o.mind[p] = minds[p - 1];
  wc::MatchOptions asSeated = o;
  asSeated.layout = layout;
  for (int s = 1; s <= kSeats; ++s) o.seatLevel[s] = seats::seatMind(asSeated, s);
}

}  // namespace wc::testing
