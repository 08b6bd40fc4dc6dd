#pragma once
// The players screen's result, for tests that start a match without it: the four players'
// minds, and the per-seat table the turn flow reads, derived from them for the layout.
#include <array>

#include "core/Seats.h"
#include "menus/Settings2script.h"
#include "menus/Settingsscript.h"

namespace wc::testing {

inline void seatPlayers(int layout, const std::array<int, 4>& minds) {
  Settings2script::Player_1_mind = minds[0];
  Settings2script::Player_2_mind = minds[1];
  Settings2script::Player_3_mind = minds[2];
  Settings2script::Player_4_mind = minds[3];
  for (int s = 1; s <= 4; ++s) Settingsscript::difficulty[s - 1] = seats::seatMind(s, layout);
}

}  // namespace wc::testing
