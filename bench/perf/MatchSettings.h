#pragma once
// The options and players as the settings screens would leave them for an all-computer
// match, from program start: the figures that play headless matches start from here.
#include "core/Match.h"
#include "platform/Engine.h"
#include "scenes/Program.h"

namespace wc::perf {

// Cups and layout as the options screen stores them; every player a computer at `level`
// (0: people). In the two-team layout players 1 and 2 play all four seats.
inline MatchOptions computerOptions(int cups, int layout, int level) {
  MatchOptions o;
  o.cups = static_cast<CupCount>(cups);
  o.layout = static_cast<MatchLayout>(layout);
  o.mind[1] = o.mind[2] = level;
  o.mind[3] = o.mind[4] = layout == 2 ? 0 : level;
  for (int s = 1; s <= kSeats; ++s) o.seatLevel[s] = level;
  o.colour[1] = {96, 96, 96, 255};
  o.colour[2] = {127, 51, 0, 255};
  o.colour[3] = {0, 127, 14, 255};
  o.colour[4] = {0, 74, 127, 255};
  return o;
}

// The same as the program's options, the scenes registered to play them.
inline void computerMatch(int cups, int layout, int level) {
  resetProgramState();
  matchOptions() = computerOptions(cups, layout, level);
  registerScenes(engine());
}

}  // namespace wc::perf
