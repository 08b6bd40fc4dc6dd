#pragma once

namespace wc::perf {

// The levels measured against each other on the turn machine alone, in parallel: every pairing
// of two levels (and each level with itself) in the two-player layout, with three and six cups,
// `perSeat` matches with the first-named level at each seat; then, in the four-player layout,
// one seat of a level among three of another, `perSeat` matches with it at each seat. Prints a
// line per pairing, how the wins of each level against itself split between the seats, how
// many matches the repeated-position rule ended (and how many of those end with a winner
// without it), the Elo ratings with Easy at 0, and the unfinished matches.
// Returns 1 when any match was unfinished, else 0.
int league(int perSeat, int threads);

}  // namespace wc::perf
